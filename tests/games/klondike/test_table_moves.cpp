// Moves on the table: where a tap sends a run, drags and drops, the points, the failed tap
// and the touch lock around a move.

#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

TEST_F(KlondikeTable, ATappedWasteAceGoesToTheFirstEmptyFoundationWithItsBurst) {
  scriptDeal({{1, {H, 1}}});
  startPlaying();
  Klondike& t = k();
  play(stockPoint());
  h.tap(t.wastePos[3] + engine::Vec2(15, 0));
  h.frames(2);
  EXPECT_TRUE(h.findByText("+10"));
  h.advance(0.06);
  EXPECT_TRUE(h.findByTexture("particle_star.png"));
  EXPECT_EQ(h.sounds().back(), "dress up sparkle.mp3");
  h.advance(0.3);
  EXPECT_EQ(count("Card_Swap.mp3"), 1);
  EXPECT_EQ(t.card(1)._rowInt, 11);
  EXPECT_EQ(pos(1), foundation(1));
  EXPECT_EQ(t.cardSprites[1]->getLocalZOrder(), 10);
  EXPECT_EQ(t.foundationBase[1]->getTag(), 0);
  EXPECT_EQ(t.score, 10);
  EXPECT_EQ(t.moves, 2);
  expectHistoryInStep();
  EXPECT_EQ(VKlondikeUserData.back().ScoreData.size(), 1u);
  EXPECT_EQ(t.scoreLabel->getString(), "10");
}

TEST_F(KlondikeTable, TapOrderAndTheTurnUp) {
  // Column 2 ends with the Ace of spades on a face-down card; foundation 1 will hold the Ace of
  // hearts. A red 7 fits columns 3 and 6.
  scriptDeal({{1, {H, 1}}, {27, {S, 1}}, {30, {C, 8}}, {45, {S, 8}}, {39, {D, 7}}});
  startPlaying();
  Klondike& t = k();
  play(stockPoint());
  play(t.wastePos[3] + engine::Vec2(15, 0));
  tapCard(27);
  h.advance(0.5);
  EXPECT_EQ(t.card(27)._rowInt, 12);  // foundation 2: the first that takes it
  EXPECT_EQ(t.opened.back(), 26);
  EXPECT_TRUE(t.card(26)._isReverse);
  EXPECT_EQ(t.score, 10 + 15);  // +10 for the Ace, +5 for the card it uncovered
  EXPECT_EQ(VKlondikeUserData.back().ScoreData.size(), 2u);

  tapCard(39);
  h.advance(0.5);
  EXPECT_EQ(t.piles[3].back(), 39);  // column 3 comes before column 6
  EXPECT_EQ(pos(39), engine::Vec2(222, 829 - 35 * 3));
  EXPECT_EQ(t.cardSprites[39]->getLocalZOrder(), 4);
  expectHistoryInStep();
}

TEST_F(KlondikeTable, ADropChoosesThePileUnderTheFingerAndScoresNothing) {
  // A red 6 on column 1; black 7s end columns 2 and 5.
  scriptDeal({{25, {H, 6}}, {27, {C, 7}}, {39, {S, 7}}});
  startPlaying();
  Klondike& t = k();
  h.drag(grip(25), pos(39), 8);
  h.advance(0.5);
  EXPECT_EQ(t.piles[5].back(), 25);
  EXPECT_EQ(pos(25), pos(39) - engine::Vec2(0, 35));
  EXPECT_EQ(t.score, 0);
  EXPECT_EQ(count("Card_Swap.mp3"), 1);
  EXPECT_EQ(t.columnBase[1]->getTag(), 14);  // column 1 has been emptied
  expectHistoryInStep();
}

TEST_F(KlondikeTable, AShortDragIsATap) {
  scriptDeal({{25, {H, 6}}, {27, {C, 7}}, {39, {S, 7}}});
  startPlaying();
  h.drag(grip(25), grip(25) + engine::Vec2(15, 0), 4);
  h.advance(0.5);
  EXPECT_EQ(k().piles[2].back(), 25);  // the tap order: column 2
}

TEST_F(KlondikeTable, ADropOnNothingOrItsOwnPileGoesHomeSilently) {
  scriptDeal({{25, {H, 6}}, {27, {C, 7}}});
  startPlaying();
  Klondike& t = k();
  const engine::Vec2 home = pos(25);
  for (engine::Vec2 to : {grip(25) + engine::Vec2(0, 150), grip(25) + engine::Vec2(0, 25)}) {
    h.drag(grip(25), to, 6);
    h.advance(0.06);
    EXPECT_EQ(pos(25), home);
    h.advance(0.5);
  }
  EXPECT_EQ(t.piles[1], std::vector<int>{25});
  EXPECT_EQ(t.cardSprites[25]->getLocalZOrder(), 1);
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(count("Error.mp3") + count("Card_Swap.mp3"), 0);
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
}

TEST_F(KlondikeTable, AFailedTapShakesTheRunAndSoundsAnError) {
  scriptDeal({{25, {D, 13}}});  // a King with no emptied column to go to
  startPlaying();
  Klondike& t = k();
  const engine::Vec2 home = pos(25);
  h.tap(grip(25));
  h.frames(2);
  EXPECT_NE(pos(25).x, home.x);  // shaking: 5 units either side, keeping its y
  EXPECT_EQ(pos(25).y, home.y);
  EXPECT_FLOAT_EQ(std::abs(pos(25).x - home.x) <= 5 ? 1 : 0, 1);
  EXPECT_FALSE(t.touchListener->isEnabled());
  h.advance(0.3);
  EXPECT_EQ(count("Error.mp3"), 1);
  EXPECT_EQ(pos(25), home);
  EXPECT_EQ(t.cardSprites[25]->getLocalZOrder(), 1);
  EXPECT_TRUE(t.touchListener->isEnabled());  // 0.3 s for one card
  EXPECT_EQ(t.moves, 0);
}

TEST_F(KlondikeTable, ALossFromAFoundationTakesOnlyWhatTheScoreHeld) {
  // The Ace of hearts is dragged up (no points), then tapped back onto the black 2 of column 1.
  scriptDeal({{1, {H, 1}}, {25, {C, 2}}});
  startPlaying();
  Klondike& t = k();
  play(stockPoint());
  h.drag(t.wastePos[3] + engine::Vec2(15, 0), foundation(3), 8);
  h.advance(0.5);
  ASSERT_EQ(t.card(1)._rowInt, 13);
  EXPECT_EQ(t.score, 0);
  h.tap(foundation(3));
  h.frames(2);
  EXPECT_TRUE(h.findByText("-10"));
  h.advance(1);
  EXPECT_EQ(t.piles[1].back(), 1);
  EXPECT_EQ(t.score, 0);
  EXPECT_EQ(t.foundationBase[3]->getTag(), 1);
  ASSERT_EQ(VKlondikeUserData.back().ScoreData.size(), 1u);
  EXPECT_EQ(VKlondikeUserData.back().ScoreData[0].SocreInt, 0);

  // Undo gives back what was taken: nothing.
  play(hud(6));
  EXPECT_EQ(t.score, 0);
  EXPECT_EQ(t.card(1)._rowInt, 13);
  expectHistoryInStep();
}

TEST_F(KlondikeTable, MovesRightAfterTheLockEachLeaveOneSnapshot) {
  scriptDeal({{25, {H, 6}}, {27, {C, 7}}, {1, {S, 6}}, {30, {D, 7}}, {4, {D, 5}}});
  startPlaying();
  Klondike& t = k();
  auto waitForTouches = [&] {
    while (!t.touchListener->isEnabled()) h.frame();
  };
  h.tap(grip(25));  // red 6 onto column 2
  waitForTouches();
  h.tap(stockPoint());  // the very next frame: a draw
  waitForTouches();
  h.tap(t.wastePos[3] + engine::Vec2(15, 0));  // black 6 onto column 3's red 7
  waitForTouches();
  h.tap(hud(6));  // and undo it at once
  waitForTouches();
  h.advance(1);
  EXPECT_EQ(t.moves, 2);
  expectHistoryInStep();
  EXPECT_EQ(t.score, 0);
  EXPECT_EQ(t.piles[3].back(), 30);
  EXPECT_TRUE(VKlondikeUserData[2].ScoreData.empty());
}

}  // namespace
