// Undo on the Tripeaks table: one move back at a time down to the deal, the points of an undone
// play taken off again, and the faces each card shows after an undo or a theme change.

#include "tests/games/tripeaks/tripeaks_fixture.h"

using namespace tripeaks_testing;

namespace {

TEST_F(TripeaksTable, UndoTakesBackOneMoveAtATimeDownToTheDeal) {
  // Three plays, the last freeing cards 9 and 10 at once, then a draw.
  startPlaying({{28, {S, 5}}, {18, {H, 6}}, {20, {H, 7}}, {19, {H, 8}}});
  Tripeaks& p = t();
  p.stopClock();
  const engine::Vec2 undo = hud(table::kHudUndo);
  EXPECT_EQ(p.hudButtons[table::kHudUndo]->getOpacity(), table::kButtonDimmed);
  const engine::Vec2 slot19 = pos(19);
  play(18);
  play(20);
  play(19);
  drawTop();
  ASSERT_EQ(VTripeaksUserData.size(), 5u);
  expectHistoryInStep();
  EXPECT_EQ(p.hudButtons[table::kHudUndo]->getOpacity(), table::kButtonLit);
  EXPECT_EQ(p.score, 300);

  // The draw: card 29 is the stock's rightmost, playable card again, and the score stays.
  h.tap(undo);
  h.advance(0.1);
  EXPECT_EQ(p.stockCards.front(), 29);
  EXPECT_EQ(pos(29), (engine::Vec2{240, 397.6f}));
  EXPECT_TRUE(p.card(29)._isReverse);
  EXPECT_FALSE(faceUp(29));
  EXPECT_EQ(wasteTop(), 19);
  EXPECT_EQ(p.score, 300);
  EXPECT_FALSE(showsLabel("-0"));
  expectHistoryInStep();
  h.advance(0.3);

  // The play that freed two cards: both show their backs again, 100 points go with one "-100".
  h.tap(undo);
  h.advance(0.1);
  EXPECT_EQ(pos(19), slot19);
  EXPECT_EQ(p.cardSprites[19]->getRotation(), 0);
  EXPECT_FALSE(faceUp(9));
  EXPECT_FALSE(faceUp(10));
  EXPECT_FALSE(p.card(9)._isReverse);
  EXPECT_EQ((std::pair{_ValueData[9].LeftInt, _ValueData[9].RightInt}), (std::pair{0, 19}));
  EXPECT_EQ(p.score, 200);
  EXPECT_EQ(p.scoreLabel->getString(), "200");
  EXPECT_EQ(p.movesLabel->getString(), "2");
  EXPECT_TRUE(showsLabel("-100"));
  expectHistoryInStep();
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(0.3);
  EXPECT_TRUE(p.touchListener->isEnabled());

  h.tap(undo);
  h.advance(0.4);
  h.tap(undo);
  h.advance(0.4);
  EXPECT_EQ(p.moves, 0);
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.wasteCards, std::vector<int>{28});
  EXPECT_EQ(VTripeaksUserData.size(), 1u);
  EXPECT_EQ(p.hudButtons[table::kHudUndo]->getOpacity(), table::kButtonDimmed);
  for (int id = 0; id < 52; ++id) EXPECT_EQ(faceUp(id), id >= 18 && id <= 28) << id;
  // The dimmed button does nothing.
  const size_t sounds = h.sounds().size();
  h.tap(undo);
  h.advance(0.4);
  EXPECT_EQ(h.sounds().size(), sounds);
  EXPECT_EQ(VTripeaksUserData.size(), 1u);
  // And the game goes on from the deal.
  play(18);
  EXPECT_EQ(wasteTop(), 18);
  expectHistoryInStep();
}

TEST_F(TripeaksTable, UndoNeverTakesTheScoreBelowZero) {
  startPlaying({{28, {S, 5}}, {18, {H, 6}}});
  play(18);
  t().score = 40;  // the clock has taken most of it
  h.tap(hud(table::kHudUndo));
  h.advance(0.4);
  EXPECT_EQ(t().score, 0);
  EXPECT_EQ(t().scoreLabel->getString(), "0");
}

TEST_F(TripeaksTable, AnUndoWithNothingWholeToGoBackToLeavesTheTable) {
  startPlaying({{28, {S, 5}}, {18, {H, 6}}});
  play(18);
  VTripeaksUserData[0].POSX.pop_back();
  h.tap(hud(table::kHudUndo));
  h.advance(0.4);
  EXPECT_EQ(t().moves, 1);
  EXPECT_EQ(wasteTop(), 18);
  // Reached another way, the restore refuses too, and the table keeps its cards.
  t().undoInProgress = true;
  --t().moves;
  t().SetDataToData(false);
  EXPECT_EQ(t().moves, 1);
  EXPECT_FALSE(t().undoInProgress);
  EXPECT_EQ(_SequenceCardDataType.size(), 52u);
  EXPECT_EQ(t().wasteCards, (std::vector<int>{28, 18}));
  expectHistoryInStep();
}

TEST_F(TripeaksTable, AThemeChangeShowsTheStocksBacksAndEveryTurnedCardsFace) {
  startPlaying({{28, {S, 5}}, {18, {H, 6}}});
  play(18);
  drawTop();
  Theame_Card[1] = 3;
  Theame_Card[2] = 4;
  t().ThemeChange();
  for (int id = 0; id < 52; ++id) {
    const bool face = (id >= 18 && id <= 29);  // the base row, the waste (28, 18, 29)
    EXPECT_EQ(faceUp(id), face) << id;
    if (!face) {
      EXPECT_EQ(t().cardSprites[id]->describeTexture(), "Back_Img_4.png") << id;
    }
  }
  EXPECT_EQ(t().cardSprites[18]->describeTexture(), "Play_Card_3_3_6.png");
}

}  // namespace
