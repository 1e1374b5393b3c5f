// The Pyramid stock and waste through the draw button: draws, the two recycles, the no-move
// popup when nothing can come of a press; and the hint button.

#include "tests/games/pyramid/pyramid_fixture.h"

using namespace pyramid_testing;

namespace {

// No two of the free cards at the deal make 13 and none is a King.
const std::map<int, Card> kNoPairs = {{21, {C, 2}}, {22, {D, 2}}, {23, {H, 2}}, {24, {S, 2}},
                                      {25, {C, 3}}, {26, {D, 3}}, {27, {H, 3}}, {28, {S, 3}}};

TEST_F(PyramidTable, TwentyFourDrawsTwoRecyclesAndThenTheNoMovePopup) {
  startPlaying(kNoPairs);
  Pyramid& p = t();
  for (int k = 0; k < 24; ++k) {
    h.tap(drawPoint());
    h.advance(1.25);  // 0.2 s to the draw, touches off 1 s
    ASSERT_TRUE(p.touchListener->isEnabled()) << k;
  }
  EXPECT_TRUE(p.stockCards.empty());
  EXPECT_EQ(p.wasteCards.size(), 24u);
  EXPECT_EQ(p.moves, 24);
  EXPECT_EQ(p.cardSprites[28]->getLocalZOrder(), 1);  // the first draw lands at 1
  EXPECT_EQ(p.cardSprites[51]->getLocalZOrder(), 24);
  expectHistoryInStep();

  h.tap(drawPoint());  // the 25th press: the waste goes back, one card every 0.1 s
  h.advance(0.25);
  EXPECT_EQ(p.recycleLabel->getString(), "1");
  EXPECT_EQ(p.moves, 25);
  h.advance(0.3 + 0.1 * 23 + 0.05);
  EXPECT_EQ(pos(28), p.stockBase->getPosition());
  EXPECT_TRUE(faceUp(28));
  EXPECT_FALSE(faceUp(29));
  EXPECT_EQ(p.stockCards.back(), 28);  // the card drawn first comes out first
  EXPECT_TRUE(p.wasteCards.empty());
  h.advance(0.5);
  expectHistoryInStep();
  h.advance(0.35);
  EXPECT_TRUE(p.touchListener->isEnabled());

  for (int k = 0; k < 2; ++k) {
    h.tap(drawPoint());
    h.advance(1.25);
  }
  EXPECT_EQ(p.cardSprites[28]->getLocalZOrder(), 1);  // after a recycle the waste starts at 1 again
  EXPECT_EQ(p.cardSprites[29]->getLocalZOrder(), 2);
  for (int k = 0; k < 22; ++k) {
    h.tap(drawPoint());
    h.advance(1.25);
  }
  h.tap(drawPoint());
  h.advance(3.8);  // the second recycle
  EXPECT_EQ(p.recycleLabel->getString(), "0");
  for (int k = 0; k < 24; ++k) {
    h.tap(drawPoint());
    h.advance(1.25);
  }
  const int moves = p.moves;
  h.tap(drawPoint());  // cards on the waste, no recycle left
  h.advance(0.25);
  EXPECT_TRUE(p.noMovePopupOpen());
  EXPECT_EQ(p.moves, moves);
  EXPECT_EQ(p.wasteCards.size(), 24u);
}

TEST_F(PyramidTable, WithBothPilesEmptiedAPressOpensTheNoMovePopup) {
  Position position(kNoPairs);
  position.remove({28});  // the stock's top, so the next one plays
  for (int id = 29; id < 52; ++id) position.remove({id});
  ASSERT_TRUE(position.stock.empty());
  startAt(position);
  h.tap(drawPoint());
  h.advance(0.25);
  EXPECT_TRUE(t().noMovePopupOpen());
  EXPECT_EQ(t().recyclesLeft, 2);
}

TEST_F(PyramidTable, AHintShowsOneRemovalAndChangesNothing) {
  struct Case {
    const char* name;
    std::map<int, Card> placed;
    int card;     // the hinted card
    int partner;  // -1: a King alone
  } cases[] = {
      {"a King of the lowest id pulses", {{21, {S, 13}}, {22, {C, 6}}, {23, {D, 7}}}, 21, -1},
      {"a card glides onto its partner", {{21, {C, 6}}, {22, {D, 7}}, {24, {S, 13}}}, 21, 22},
      {"a pyramid card onto the stock's top", {{25, {C, 10}}, {21, {C, 2}}, {22, {D, 2}}, {23, {H, 2}}, {24, {S, 2}},
                                              {26, {H, 5}}, {27, {S, 5}}, {28, {S, 3}}}, 25, 28},
  };
  for (const Case& c : cases) {
    freshCore();
    startPlaying(c.placed);
    Pyramid& p = t();
    const int sounds = count("Hint_Sound.mp3");
    const engine::Vec2 home = pos(c.card);
    h.tap(hud(5));
    EXPECT_TRUE(p.cardGlows[c.card]->isVisible()) << c.name;
    EXPECT_FALSE(p.touchListener->isEnabled()) << c.name;
    if (c.partner < 0) {
      h.advance(0.1);
      EXPECT_EQ(p.cardSprites[c.card]->getScaleX(), 0.6f) << c.name;
    } else {
      h.advance(0.55);
      EXPECT_EQ(pos(c.card), pos(c.partner)) << c.name;
    }
    h.advance(1.3);
    EXPECT_EQ(pos(c.card), home) << c.name;
    EXPECT_EQ(p.cardSprites[c.card]->getScaleX(), 0.7f) << c.name;
    EXPECT_FALSE(p.cardGlows[c.card]->isVisible()) << c.name;
    EXPECT_EQ(p.cardSprites[c.card]->getLocalZOrder(), 7) << c.name;
    EXPECT_TRUE(p.touchListener->isEnabled()) << c.name;
    EXPECT_EQ(count("Hint_Sound.mp3"), sounds + 1) << c.name;
    EXPECT_EQ(p.moves, 0);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(VPyramidUserData.size(), 1u);
  }
}

TEST_F(PyramidTable, WithNoRemovalTheHintPointsAtTheDrawButtonOrOpensTheNoMovePopup) {
  startPlaying(kNoPairs);
  Pyramid& p = t();
  h.tap(hud(5));
  EXPECT_TRUE(p.drawGlow->isVisible());
  EXPECT_EQ(p.drawGlow->getScaleX(), 1.0f);
  h.advance(2.0);
  EXPECT_TRUE(p.drawGlow->isVisible());
  EXPECT_EQ(p.drawGlow->getScaleX(), 0.5f);
  tapCard(23);  // any visible card puts it out
  EXPECT_FALSE(p.drawGlow->isVisible());
  EXPECT_FALSE(p.noMovePopupOpen());

  freshCore();
  Position stuck(kNoPairs);
  for (int id = 28; id < 52; ++id) stuck.remove({id});
  stuck.table().recyclesLeft = 0;
  startAt(stuck);
  h.tap(hud(5));
  EXPECT_TRUE(t().noMovePopupOpen());
  EXPECT_FALSE(t().drawGlow->isVisible());
}

}  // namespace
