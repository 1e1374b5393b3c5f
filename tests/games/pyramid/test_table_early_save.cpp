// A save while a move's cards are flying: the snapshot it commits records them where they land,
// at their z-order there, never mid-flight.

#include <functional>

#include "tests/games/pyramid/pyramid_fixture.h"

using namespace pyramid_testing;

namespace {

// A 6 and a 7 free on the bottom row, a King beside them, a Queen on the stock.
const std::map<int, Card> kDeal = {{21, {C, 6}}, {22, {D, 7}}, {24, {S, 13}}, {25, {C, 8}},
                                   {26, {H, 4}}, {27, {S, 4}}, {28, {D, 11}}, {29, {S, 12}}};

// Declared ahead because FlightCase names the fixture in its callback's signature, while the
// fixture needs FlightCase complete as its parameter type.
class PyramidEarlySave;
struct FlightCase {
  const char* name;
  // Sets the table up and starts the move.
  std::function<void(PyramidEarlySave&)> start;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

// The using-declarations make these fixture members public: the case lambdas below are not members
// and reach the table only through the reference they get.
class PyramidEarlySave : public PyramidTable, public ::testing::WithParamInterface<FlightCase> {
 public:
  using PyramidTable::drawPoint;
  using PyramidTable::h;
  using PyramidTable::play;
  using PyramidTable::startPlaying;
  using PyramidTable::tapCard;
};

TEST_P(PyramidEarlySave, RecordsTheCardsWhereTheyLand) {
  GetParam().start(*this);
  // Must hold before the comparison: with no snapshot pending there would be no early save to
  // check, so the test stops here.
  ASSERT_TRUE(testing_support::untilSnapshotPending(h, t(), 1.0));
  testing_support::expectSavedWhereTheCardsLand<PyramidUserData>(h, t(), t().cardSprites, 0, 1.5);
}

// The last argument turns each case's name into the test's suffix, as in .../Pair, so names must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Flights, PyramidEarlySave,
                         ::testing::Values(FlightCase{"Pair",
                                                      [](PyramidEarlySave& e) {
                                                        e.startPlaying(kDeal);
                                                        e.h.advance(1.0);
                                                        // 6 + 7 = 13, and 22 is the lowest id that can
                                                        // partner 21, whatever card the deal puts at 23.
                                                        e.tapCard(21);
                                                        e.tapCard(22);
                                                      }},
                                           FlightCase{"King",
                                                      [](PyramidEarlySave& e) {
                                                        e.startPlaying(kDeal);
                                                        e.h.advance(1.0);
                                                        // A King counts 13 by itself, so one tap starts its
                                                        // flight.
                                                        e.tapCard(24);
                                                      }},
                                           FlightCase{"Draw",
                                                      [](PyramidEarlySave& e) {
                                                        e.startPlaying(kDeal);
                                                        e.h.advance(1.0);
                                                        // The first draw runs to its end and leaves 28 on
                                                        // the waste at z-order 1. The second is only tapped,
                                                        // so 29 is still flying when the save comes and must
                                                        // be recorded above it, at 2.
                                                        e.play(e.drawPoint());
                                                        e.h.tap(e.drawPoint());
                                                      }}),
                         [](const ::testing::TestParamInfo<FlightCase>& c) { return std::string(c.param.name); });

}  // namespace
