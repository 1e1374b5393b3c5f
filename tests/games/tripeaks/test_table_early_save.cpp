// A save while a move's cards are flying: the snapshot it commits records them where they land,
// at their z-order there, never mid-flight.

#include <functional>

#include "tests/games/tripeaks/tripeaks_fixture.h"

using namespace tripeaks_testing;

namespace {

// Declared ahead because the callback in FlightCase takes the fixture, while the fixture needs
// FlightCase as its parameter type.
class TripeaksEarlySave;
struct FlightCase {
  const char* name;
  // Sets the table up and starts the move.
  std::function<void(TripeaksEarlySave&)> start;
};
// googletest picks this up to show a case by its name in failure messages.
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

// The using-declarations make these members public, so the case lambdas, which are not members,
// can drive the table.
class TripeaksEarlySave : public TripeaksTable, public ::testing::WithParamInterface<FlightCase> {
 public:
  using TripeaksTable::h;
  using TripeaksTable::startPlaying;
  using TripeaksTable::tapCard;
};

TEST_P(TripeaksEarlySave, RecordsTheCardsWhereTheyLand) {
  GetParam().start(*this);
  // The start callback returns right after its tap, so the wait brings the move to the point where
  // its snapshot is pending.
  ASSERT_TRUE(testing_support::untilSnapshotPending(h, t(), 1.0));
  testing_support::expectSavedWhereTheCardsLand<TripeaksUserData>(h, t(), t().cardSprites, 0, 2.0);
}

// The last argument turns each case's name into a test-name suffix, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Flights, TripeaksEarlySave,
                         ::testing::Values(FlightCase{"TableauCard",
                                                      [](TripeaksEarlySave& e) {
                                                        ASSERT_TRUE(app::copyTemplate(app::Game::Tripeaks));
                                                        // Ranks wrap, so the Ace fits the King; card 19
                                                        // stays and keeps card 9 covered.
                                                        e.startPlaying({{28, {S, 13}}, {18, {H, 1}}, {19, {C, 12}}});
                                                        // Runs past the deal's own save, which would
                                                        // otherwise commit the move's snapshot early.
                                                        e.h.advance(1.5);
                                                        e.tapCard(18);
                                                      }},
                                           FlightCase{"Draw",
                                                      [](TripeaksEarlySave& e) {
                                                        ASSERT_TRUE(app::copyTemplate(app::Game::Tripeaks));
                                                        // A draw needs no fit, so a 2 may land on a 7; the
                                                        // remaining 22 stock cards shift too, card 51 from x
                                                        // 86 to 93.
                                                        e.startPlaying({{28, {S, 7}}, {29, {H, 2}}});
                                                        e.h.advance(1.5);
                                                        e.tapCard(29);
                                                      }}),
                         [](const ::testing::TestParamInfo<FlightCase>& c) { return std::string(c.param.name); });

}  // namespace
