// A save while a move's cards are flying: the snapshot it commits records them where they land,
// at their z-order there, never mid-flight or at the raised z-order of a drag.

#include <functional>

#include "tests/games/freecell/freecell_fixture.h"

using namespace freecell_testing;

namespace {

// Columns 1 and 2 ready for a run move; the rest round columns 3 to 8.
Position runMove() {
  Position p;
  p.columns[1] = {{C, 9}};
  p.columns[2] = {{H, 8}, {S, 7}};
  fillRest(p, {3, 4, 5, 6, 7, 8});
  return p;
}

// Everything home but the spades from the 10; the King on the 10 in column 1.
Position spadesLeft() {
  Position p;
  for (int s = C; s <= H; ++s) p.foundations[s] = upTo(s, 13);
  p.foundations[4] = upTo(S, 9);
  p.columns[1] = {{S, 10}, {S, 13}};
  p.columns[2] = {{S, 11}};
  p.columns[3] = {{S, 12}};
  return p;
}

class FreeCellEarlySave;
struct FlightCase {
  const char* name;
  // Sets the table up and starts the move.
  std::function<void(FreeCellEarlySave&)> start;
  double settle;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class FreeCellEarlySave : public FreeCellTable, public ::testing::WithParamInterface<FlightCase> {
 public:
  using FreeCellTable::grip;
  using FreeCellTable::h;
  using FreeCellTable::pile;
  using FreeCellTable::play;
  using FreeCellTable::startAt;
  using FreeCellTable::startPlaying;
  using FreeCellTable::t;
};

TEST_P(FreeCellEarlySave, RecordsTheCardsWhereTheyLand) {
  GetParam().start(*this);
  ASSERT_TRUE(testing_support::untilSnapshotPending(h, t(), 1.0));
  testing_support::expectSavedWhereTheCardsLand<FreeCellUserData>(h, t(), t().cardSprites, 0, GetParam().settle);
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FreeCellEarlySave,
    ::testing::Values(FlightCase{"DealtCardTapped",
                                 [](FreeCellEarlySave& e) {
                                   e.startPlaying();
                                   e.h.advance(1.0);  // the resumable flag is set: saves write
                                   e.h.tap(e.grip(e.pile(1).back()));
                                 },
                                 0.2},
                      FlightCase{"RunToAColumn",
                                 [](FreeCellEarlySave& e) {
                                   e.startAt(runMove());
                                   e.h.tap(e.grip(Card{H, 8}));
                                 },
                                 0.2},
                      FlightCase{"RunDragged",
                                 [](FreeCellEarlySave& e) {
                                   e.startAt(runMove());
                                   e.h.drag(e.grip(Card{H, 8}), e.grip(Card{C, 9}));
                                 },
                                 0.2},
                      FlightCase{"AutoCompleteStep",
                                 [](FreeCellEarlySave& e) {
                                   e.startAt(spadesLeft());
                                   e.play(e.grip(Card{S, 13}));
                                   e.h.tap(e.t().autoButton->getPosition());
                                 },
                                 0.1}),
    [](const ::testing::TestParamInfo<FlightCase>& c) { return std::string(c.param.name); });

}  // namespace
