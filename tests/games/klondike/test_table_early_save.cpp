// A save while a move's cards are flying: the snapshot it commits records them where they land,
// at their z-order there, never mid-flight or at the raised z-order of a drag.

#include <functional>

#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

// Columns 1 and 2 ready for a run move; the rest dealt face up round columns 3 to 7.
Position runMove() {
  Position p;
  p.columns[1] = {{{C, 8}, true}};
  p.columns[2] = {{{S, 13}, false}, {{H, 7}, true}, {{S, 6}, true}};
  p.stock = {{D, 9}, {C, 6}, {H, 9}, {D, 2}};
  fillRest(p, {3, 4, 5, 6, 7});
  return p;
}

// Every card on its foundation but the clubs from 10 up and the Kings.
Position nearlyDone() {
  Position p;
  p.foundations[1] = upTo(C, 9);
  for (int s = D; s <= S; ++s) p.foundations[s] = upTo(s, 12);
  p.columns[1] = {{{C, 13}, true}, {{C, 12}, true}, {{C, 11}, true}, {{C, 10}, true}};
  for (int s = D; s <= S; ++s) p.columns[s] = {{{s, 13}, true}};
  return p;
}

class KlondikeEarlySave;
struct FlightCase {
  const char* name;
  // Sets the table up and starts the move.
  std::function<void(KlondikeEarlySave&)> start;
  double settle;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class KlondikeEarlySave : public KlondikeTable, public ::testing::WithParamInterface<FlightCase> {
 public:
  using KlondikeTable::h;
  using KlondikeTable::k;
  using KlondikeTable::startAt;
  using KlondikeTable::stockPoint;
  void startDealt(const std::map<int, Card>& placed) {
    scriptDeal(placed);
    startPlaying();
  }
  engine::Vec2 gripOf(Card c) { return grip(numberOf(c)); }
};

TEST_P(KlondikeEarlySave, RecordsTheCardsWhereTheyLand) {
  GetParam().start(*this);
  ASSERT_TRUE(testing_support::untilSnapshotPending(h, k(), 1.0));
  testing_support::expectSavedWhereTheCardsLand<KlondikeUserData>(h, k(), k().cardSprites, 1, GetParam().settle);
}

INSTANTIATE_TEST_SUITE_P(
    Flights, KlondikeEarlySave,
    ::testing::Values(FlightCase{"RunToAColumn",
                                 [](KlondikeEarlySave& e) {
                                   e.startAt(runMove());
                                   e.h.tap(e.gripOf({H, 7}));
                                 },
                                 0.2},
                      FlightCase{"DraggedRunToAColumn",
                                 [](KlondikeEarlySave& e) {
                                   e.startAt(runMove());
                                   e.h.drag(e.gripOf({H, 7}), e.k().cardSprites[e.k().piles[1].back()]->getPosition());
                                 },
                                 0.2},
                      FlightCase{"StockDraw",
                                 [](KlondikeEarlySave& e) {
                                   e.startDealt({});
                                   e.h.tap(e.stockPoint());
                                 },
                                 0.5},
                      FlightCase{"WasteCardWithTheGroupShownAgain",
                                 [](KlondikeEarlySave& e) {
                                   e.startDealt({{1, {H, 7}}, {25, {C, 8}}});
                                   e.h.tap(e.stockPoint());
                                   e.h.advance(1.0);
                                   e.h.tap(e.k().wastePos[3] + engine::Vec2(15, 0));
                                 },
                                 0.3},
                      // Checked before the next step starts.
                      FlightCase{"AutoCompleteStep",
                                 [](KlondikeEarlySave& e) {
                                   e.startAt(nearlyDone());
                                   e.h.tap(e.gripOf({C, 10}));
                                   e.h.advance(1.0);
                                   e.h.tap(e.k().autoButton->getPosition());
                                 },
                                 0.06}),
    [](const ::testing::TestParamInfo<FlightCase>& c) { return std::string(c.param.name); });

}  // namespace
