// A save while a move's cards are flying: the snapshot it commits records them where they land,
// at their z-order there, never mid-flight or at the raised z-order of a drag.

#include <functional>

#include "tests/games/spider/spider_fixture.h"

using namespace spider_testing;

namespace {

class SpiderEarlySave;
struct FlightCase {
  const char* name;
  // Sets the table up and starts the move.
  std::function<void(SpiderEarlySave&)> start;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class SpiderEarlySave : public SpiderTable, public ::testing::WithParamInterface<FlightCase> {
 public:
  using SpiderTable::grip;
  using SpiderTable::h;
  using SpiderTable::at;
  using SpiderTable::startAt;
  using SpiderTable::stockPoint;
  using SpiderTable::top;
};

// Column 1 holds K down to 2 under a face-down 4, column 2 a 9 and the Ace, column 3 a Jack and
// a 10 for a 12 of the other columns; one stock pile left.
Position table() {
  Position p = filled();
  p.columns[1] = down({4}) + run(13, 2);
  p.columns[2] = down({5}) + up({9, 1});
  p.columns[3] = down({6}) + up({11, 10});
  p.stockLeft = 1;
  return p;
}

TEST_P(SpiderEarlySave, RecordsTheCardsWhereTheyLand) {
  GetParam().start(*this);
  ASSERT_TRUE(testing_support::untilSnapshotPending(h, k(), 1.0));
  testing_support::expectSavedWhereTheCardsLand<SpiderUserData>(h, k(), k().cardSprites, 0, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Flights, SpiderEarlySave,
                         ::testing::Values(FlightCase{"AceCompletingARun",
                                                      [](SpiderEarlySave& e) {
                                                        e.startAt(table());
                                                        e.h.tap(e.grip(e.top(2)));
                                                      }},
                                           FlightCase{"RunToAColumn",
                                                      [](SpiderEarlySave& e) {
                                                        e.startAt(table());
                                                        e.h.tap(e.grip(e.at(3, 1)));
                                                      }},
                                           FlightCase{"StockDeal",
                                                      [](SpiderEarlySave& e) {
                                                        e.startAt(table());
                                                        e.h.tap(e.stockPoint());
                                                      }}),
                         [](const ::testing::TestParamInfo<FlightCase>& c) { return std::string(c.param.name); });

}  // namespace
