// Pairs on the Pyramid table: taps and drags, lone Kings, refusals, pile tops, the points of a
// removal with the row-clear bonus, and the win.

#include "engine/label.h"
#include "screens/loading_screen.h"
#include "tests/games/pyramid/pyramid_fixture.h"

using namespace pyramid_testing;

namespace {

// Row 7 (ids 21..27), the card under 21 and 22 (15) and the first three stock cards (28..30).
const std::map<int, Card> kPairs = {{21, {C, 6}},  {22, {D, 7}}, {23, {H, 7}},  {24, {S, 13}},
                                    {25, {C, 8}},  {26, {H, 10}}, {27, {S, 3}}, {15, {C, 2}},
                                    {28, {D, 11}}, {29, {S, 12}}, {30, {C, 1}}};

TEST_F(PyramidTable, ATappedCardPairsWithTheFreePartnerOfTheLowestId) {
  startPlaying(kPairs);
  Pyramid& p = t();
  const engine::Vec2 partnerAt = pos(22);
  tapCard(21);  // a 6; the 7s are 22 and 23
  h.advance(0.35);  // it has slid onto its partner, and both fly
  EXPECT_EQ(p.removalPoint, partnerAt);
  EXPECT_EQ(p.card(21)._rowInt, -1);
  EXPECT_EQ(p.card(22)._rowInt, -1);
  EXPECT_EQ(p.card(23)._rowInt, 7);
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(0.5);  // the score step, 0.5 s into the removal
  EXPECT_TRUE(h.findByText("+50"));
  EXPECT_EQ(count("dress up sparkle.mp3"), 1);
  EXPECT_TRUE(shows(21));
  h.advance(0.5);  // the flight is over and the snapshot taken
  EXPECT_FALSE(shows(21));
  EXPECT_FALSE(shows(22));
  EXPECT_EQ(p.score, 50);
  EXPECT_EQ(p.moves, 1);
  expectHistoryInStep();
  ASSERT_EQ(VPyramidUserData[1].ScoreData.size(), 1u);
  EXPECT_EQ(VPyramidUserData[1].ScoreData[0].SocreInt, 50);
  EXPECT_EQ(VPyramidUserData[1].ScoreData[0].PosX, partnerAt.x);
  EXPECT_EQ(p.scoreLabel->getString(), "50");
  EXPECT_EQ(p.movesLabel->getString(), "1");
  EXPECT_EQ(p.hudButtons[6]->getOpacity(), 255);
  EXPECT_EQ(_ValueData[15], ValueData{});  // freed
  h.advance(0.2);  // the win test 1.2 s into the removal
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(0.3);  // and its lock of 0.3 s
  EXPECT_TRUE(p.touchListener->isEnabled());

  play(grip(24));  // a King goes alone
  EXPECT_FALSE(shows(24));
  EXPECT_EQ(p.score, 100);
  EXPECT_EQ(p.moves, 2);
  expectHistoryInStep();
}

TEST_F(PyramidTable, ACardWithoutAPartnerShakesAndNothingChanges) {
  startPlaying(kPairs);
  Pyramid& p = t();
  const engine::Vec2 home = pos(25);
  tapCard(25);  // an 8, and no 5 is free
  h.advance(0.02);
  EXPECT_NE(pos(25).x, home.x);
  h.advance(0.2);
  EXPECT_EQ(pos(25), home);
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(0.35);
  EXPECT_TRUE(p.touchListener->isEnabled());
  EXPECT_EQ(p.moves, 0);
  EXPECT_EQ(p.score, 0);
  EXPECT_TRUE(shows(25));
  expectHistoryInStep();

  // A covered card picks nothing.
  h.tap(pos(15) + engine::Vec2(0, 40));
  h.advance(0.6);
  EXPECT_EQ(p.moves, 0);
}

TEST_F(PyramidTable, ADragRemovesOnAPartnerAndGoesHomeOtherwise) {
  startPlaying(kPairs);
  Pyramid& p = t();
  struct Case {
    int dragged;
    engine::Vec2 to;
    bool removed;
  } cases[] = {
      {23, pos(25), false},                 // 7 onto 8
      {23, {320, 300}, false},              // onto no card
      {24, pos(26), false},                 // a King always comes back
      {25, grip(25) + engine::Vec2(30, 0), false},  // within 50 units: a tap, and no 5 is free
      {26, pos(27), true},                  // 10 onto 3
  };
  for (const Case& c : cases) {
    const engine::Vec2 home = pos(c.dragged);
    const int z = p.cardSprites[c.dragged]->getLocalZOrder();
    h.drag(grip(c.dragged), c.to);
    h.advance(2.0);
    EXPECT_EQ(shows(c.dragged), !c.removed) << c.dragged;
    if (!c.removed) {
      EXPECT_EQ(pos(c.dragged), home) << c.dragged;
      EXPECT_EQ(p.cardSprites[c.dragged]->getLocalZOrder(), z);
    }
  }
  EXPECT_FALSE(shows(27));
  EXPECT_EQ(p.moves, 1);
  EXPECT_EQ(p.score, 50);
  expectHistoryInStep();
}

TEST_F(PyramidTable, TheStockAndTheWasteTopsPairAndTheCardsBelowPlay) {
  startPlaying(kPairs);
  Pyramid& p = t();
  play(drawPoint());
  play(drawPoint());  // the Jack, then the Queen on the waste; the Ace on the stock
  ASSERT_EQ(p.wasteCards, (std::vector<int>{28, 29}));
  ASSERT_EQ(p.stockCards.back(), 30);
  h.tap(p.stockBase->getPosition());  // the Ace slides 0.3 s onto the Queen
  h.advance(0.6);
  EXPECT_FALSE(faceUp(31));
  h.advance(0.12);  // the next stock card turns 0.3 s after the removal
  EXPECT_TRUE(faceUp(31));
  EXPECT_TRUE(p.card(31)._isReverse);
  EXPECT_TRUE(p.card(28)._isReverse);
  EXPECT_EQ(p.wasteCards, (std::vector<int>{28}));
  h.advance(1.2);
  EXPECT_EQ(p.score, 50);
  EXPECT_EQ(p.moves, 3);
  EXPECT_TRUE(shows(28));
  EXPECT_TRUE(faceUp(28));
  expectHistoryInStep();
}

TEST_F(PyramidTable, TheSeventhCardOfTheBottomRowEarnsItsBonusInTheSameMove) {
  Position position({{27, {S, 13}}});
  position.remove({21, 22, 23, 24, 25, 26});
  startAt(position, 300);
  Pyramid& p = t();
  h.tap(grip(27));  // a King alone: the removal starts at the touch's end
  h.advance(1.6);
  EXPECT_EQ(p.score, 300 + 50 + 500);
  EXPECT_EQ(p.rowCount, 6);
  ASSERT_EQ(VPyramidUserData.back().ScoreData.size(), 2u);
  EXPECT_EQ(VPyramidUserData.back().ScoreData[1].SocreInt, 500);
  EXPECT_EQ(VPyramidUserData.back().ScoreData[1].PosX, 320);
  EXPECT_EQ(VPyramidUserData.back().ScoreData[1].PosY, 568);
  EXPECT_EQ(VPyramidUserData.back().RowCount, 6);
  EXPECT_EQ(count("dress up sparkle.mp3"), 2);
  // The banner goes 1.2 s into the score step, the bonus label after 1.7 s.
  EXPECT_TRUE(h.findByTexture("RowClear.png"));
  EXPECT_TRUE(h.findByText("500"));
  h.advance(0.2);
  EXPECT_FALSE(h.findByTexture("RowClear.png"));
  EXPECT_TRUE(h.findByText("500"));
  h.advance(0.5);
  EXPECT_FALSE(h.findByText("500"));
}

TEST_F(PyramidTable, ClearingTheApexWinsOnceItsFlightIsOver) {
  Position position = apexOnly({S, 13});
  Total_Coin = 40;
  PyramidHighScore = 100;
  startAt(position, 2000);
  Pyramid& p = t();
  tapCard(0);
  h.advance(1.1);
  EXPECT_FALSE(p.winPopupOpen());
  h.advance(0.15);
  ASSERT_TRUE(p.winPopupOpen());
  EXPECT_EQ(p.score, 2000 + 50 + 10000);
  EXPECT_EQ(WhichMoveStart, 1);
  EXPECT_EQ(Total_Coin, 50);
  EXPECT_EQ(PyramidHighScore, 12050);
  EXPECT_EQ(h.store().getInt("PyramidHighScore"), 12050);
  EXPECT_EQ(h.store().getInt("GameBackground_pyramid"), 0);
  EXPECT_EQ(p.stockCards.size(), 24u);  // the stock need not be empty
  h.advance(0.35);
  EXPECT_EQ(h.stackDepth(), 2u);  // the ad break covers the table
  EXPECT_TRUE(shown<Loading_Screen>());
}

}  // namespace
