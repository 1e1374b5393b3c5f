// Tripeaks by touch: the play of a free card onto the waste with its points, the refused tap,
// the draw, the stuck test when the stock runs out, and the hint.

#include "tests/games/tripeaks/tripeaks_fixture.h"

using namespace tripeaks_testing;

namespace {

TEST_F(TripeaksTable, AFittingFreeCardFliesToTheWasteAndScoresWhenItsSnapshotIsTaken) {
  startPlaying({{28, {S, 13}}, {18, {H, 1}}, {19, {C, 12}}});
  Tripeaks& p = t();
  tapCard(18);
  h.frames(2);
  EXPECT_EQ(wasteTop(), 18);
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(0.6);  // 0.63 s: landed on top of the waste
  EXPECT_EQ(pos(18), (engine::Vec2{345.6f, 397.6f}));
  EXPECT_EQ(p.cardSprites[18]->getLocalZOrder(), 61);
  EXPECT_EQ(p.score, 0);
  h.advance(0.1);  // 0.73 s: "+100" rises, the move is counted
  EXPECT_TRUE(showsLabel("+100"));
  EXPECT_EQ(VTripeaksUserData.size(), 1u);
  h.advance(0.3);  // 1.03 s: the snapshot adds the points
  EXPECT_EQ(p.score, 100);
  EXPECT_EQ(p.scoreLabel->getString(), "100");
  EXPECT_EQ(p.movesLabel->getString(), "1");
  expectHistoryInStep();
  EXPECT_EQ(VTripeaksUserData[1].ScoreData.size(), 1u);
  EXPECT_EQ(VTripeaksUserData[1].ScoreData[0].SocreInt, 100);
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(0.2);  // 1.23 s
  EXPECT_TRUE(p.touchListener->isEnabled());
  // A Queen is two ranks from the Ace now on the waste.
  play(19);
  EXPECT_EQ(wasteTop(), 18);
  EXPECT_EQ(p.moves, 1);
}

TEST_F(TripeaksTable, ARefusedTapShakesTheCardAndChangesNothing) {
  startPlaying({{28, {S, 7}}, {20, {H, 7}}});
  Tripeaks& p = t();
  const engine::Vec2 home = pos(20);
  tapCard(20);
  h.frames(2);
  EXPECT_NE(pos(20), home);
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(0.5);
  EXPECT_EQ(pos(20), home);
  EXPECT_TRUE(p.touchListener->isEnabled());
  EXPECT_EQ(p.wasteCards, std::vector<int>{28});
  EXPECT_EQ(p.moves, 0);
  EXPECT_EQ(VTripeaksUserData.size(), 1u);
}

TEST_F(TripeaksTable, TapsOnCardsThatMayNotBePickedDoNothing) {
  startPlaying({{28, {S, 7}}, {9, {H, 8}}, {51, {H, 6}}});
  // The waste top, a covered card of row 3, and the stock's bottom card.
  for (engine::Vec2 at : {pos(28), grip(9), pos(51) - engine::Vec2(25, 0)}) {
    h.tap(at);
    h.advance(0.6);
    EXPECT_EQ(t().wasteCards, std::vector<int>{28});
    EXPECT_EQ(t().stockCards.size(), 23u);
    EXPECT_TRUE(t().touchListener->isEnabled());
  }
}

TEST_F(TripeaksTable, APlayThatFreesTwoCardsTurnsEachOnce) {
  // Card 10 lies under 19 and 20, card 9 under 18 and 19; card 19 goes last.
  startPlaying({{28, {S, 5}}, {18, {H, 6}}, {20, {H, 7}}, {19, {H, 8}}});
  play(18);
  play(20);
  EXPECT_FALSE(faceUp(9));
  EXPECT_FALSE(faceUp(10));
  const size_t before = t().opened.size();
  play(19);
  EXPECT_TRUE(faceUp(9));
  EXPECT_TRUE(faceUp(10));
  EXPECT_EQ(t().opened.size(), before + 3);
  EXPECT_EQ(std::count(t().opened.begin(), t().opened.end(), 9), 1);
  EXPECT_EQ(std::count(t().opened.begin(), t().opened.end(), 10), 1);
  EXPECT_TRUE(t().card(9)._isReverse);
  EXPECT_EQ(t().score, 300);
}

TEST_F(TripeaksTable, ADrawTurnsTheTopCardOntoTheWasteAsAMoveOfItsOwn) {
  startPlaying({{28, {S, 7}}, {29, {H, 2}}});
  h.advance(1.5);  // past the deal's save, which would take a pending snapshot at once
  Tripeaks& p = t();
  tapCard(29);
  h.advance(0.12);
  EXPECT_EQ(pos(29), (engine::Vec2{345.6f, 397.6f}));
  EXPECT_EQ(p.cardSprites[29]->getLocalZOrder(), 61);
  EXPECT_FALSE(faceUp(29));
  h.advance(0.2);
  EXPECT_TRUE(faceUp(29));
  EXPECT_EQ(p.stockCards.front(), 30);
  EXPECT_TRUE(p.card(30)._isReverse);
  EXPECT_EQ(p.moves, 1);
  // The snapshot 0.1 s per card left, touches 0.3 s after it.
  h.advance(1.8);  // 2.12 s
  EXPECT_EQ(VTripeaksUserData.size(), 1u);
  h.advance(0.1);
  expectHistoryInStep();
  EXPECT_EQ(p.score, 0);
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(0.3);
  EXPECT_TRUE(p.touchListener->isEnabled());
  EXPECT_EQ(pos(30).x, 240);
  EXPECT_EQ(pos(51).x, 93);
}

TEST_F(TripeaksTable, TheLastDrawCountsAndTheStuckTestOpensTheNoMovePopupOnlyWhenNothingFits) {
  struct Case {
    int lastStockValue;
    bool popup;
  } cases[] = {{12, true}, {4, false}};
  for (const Case& c : cases) {
    freshCore();
    std::map<int, int> values = plainBaseRow();
    values[28] = 1;
    values[51] = c.lastStockValue;
    startPlaying(withValues(values));
    for (int k = 0; k < 22; ++k) drawTop();
    ASSERT_EQ(t().stockCards.size(), 1u);
    ASSERT_FALSE(t().noMovePopupOpen());
    tapCard(51);
    h.advance(0.25);
    EXPECT_EQ(t().moves, 23);
    EXPECT_FALSE(t().noMovePopupOpen());
    h.advance(0.1);  // 0.35 s
    EXPECT_EQ(t().noMovePopupOpen(), c.popup) << c.lastStockValue;
    expectHistoryInStep();
  }
}

TEST_F(TripeaksTable, WithAnEmptyStockARefusedTapOpensTheNoMovePopupAtOnce) {
  std::map<int, int> values = plainBaseRow();
  values[51] = 4;
  startPlaying(withValues(values));
  for (int k = 0; k < 23; ++k) drawTop();
  ASSERT_TRUE(t().stockCards.empty());
  ASSERT_FALSE(t().noMovePopupOpen());
  // Card 18, a 5, fits the 4 on the waste; card 22, a 6, does not.
  tapCard(22);
  h.frames(2);
  EXPECT_TRUE(t().noMovePopupOpen());
  EXPECT_TRUE(isPoppupOpen);
}

TEST_F(TripeaksTable, TheHintShowsTheFittingFreeCardOfTheLowestId) {
  // A 7 on the waste: the 6s from id 22 and the 8s at 26 and 27 fit.
  std::map<int, int> values = plainBaseRow();
  values[28] = 7;
  startPlaying(withValues(values));
  Tripeaks& p = t();
  const engine::Vec2 home = pos(22);
  h.tap(hud(table::kHudHint));
  h.frames(2);
  EXPECT_EQ(p.selectedCard, 22);
  EXPECT_EQ(p.cardSprites[22]->getLocalZOrder(), 100);
  EXPECT_TRUE(p.cardGlows[22]->isVisible());
  EXPECT_TRUE(p.touchListener->isEnabled());
  h.advance(0.3);
  EXPECT_EQ(count("Hint_Sound.mp3"), 1);
  // On its way the hinted card cannot be picked.
  tapCard(22);
  h.advance(0.3);  // 0.63 s: at the waste
  EXPECT_EQ(pos(22), (engine::Vec2{345.6f, 397.6f}));
  EXPECT_EQ(p.wasteCards, std::vector<int>{28});
  h.advance(0.25);  // 0.88 s: back
  EXPECT_EQ(pos(22), home);
  EXPECT_EQ(p.cardSprites[22]->getLocalZOrder(), 1);
  EXPECT_FALSE(p.cardGlows[22]->isVisible());
  EXPECT_EQ(p.selectedCard, tripeaks::kNone);
  play(22);
  EXPECT_EQ(wasteTop(), 22);
}

TEST_F(TripeaksTable, WithNothingFittingTheHintPointsAtTheStockOrOpensTheNoMovePopup) {
  std::map<int, int> values = plainBaseRow();
  values[28] = 1;
  startPlaying(withValues(values));
  Tripeaks& p = t();
  const size_t children = p.getChildren().size();
  h.tap(hud(table::kHudHint));
  h.frames(2);
  EXPECT_EQ(p.getChildren().size(), children + 1);
  h.advance(0.9);
  EXPECT_EQ(p.getChildren().size(), children);
  EXPECT_FALSE(p.noMovePopupOpen());
  EXPECT_EQ(p.wasteCards, std::vector<int>{28});
  EXPECT_EQ(count("Hint_Sound.mp3"), 0);

}

TEST_F(TripeaksTable, WithTheStockDrawnOutAndNothingFittingTheHintOpensTheNoMovePopup) {
  std::map<int, int> values = plainBaseRow();
  values[51] = 7;
  startPlaying(withValues(values));
  for (int k = 0; k < 23; ++k) drawTop();
  ASSERT_FALSE(t().noMovePopupOpen());  // the 8s and 6s fit the 7
  play(26);                             // an 8: now nothing fits
  h.tap(hud(table::kHudHint));
  h.frames(2);
  EXPECT_TRUE(t().noMovePopupOpen());
}

}  // namespace
