// Hints on the table: a move shown and undone by itself, the stock pointed at, the no-move
// popup asked for. A hint changes nothing.

#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

TEST_F(KlondikeTable, AColumnHintSlidesTheRunThereAndBack) {
  // Column 2's red 9 fits column 5's black 10; column 1 offers nothing.
  scriptDeal({{25, {D, 13}}, {27, {H, 9}}, {39, {C, 10}}});
  startPlaying();
  Klondike& t = k();
  const engine::Vec2 home = pos(27);
  const int z = t.cardSprites[27]->getLocalZOrder();
  h.tap(hud(5));
  h.advance(0.5);
  EXPECT_EQ(pos(27), pos(39) - engine::Vec2(0, 35));  // 35 below the target, glowing, on top
  EXPECT_TRUE(t.cardGlow[27]->isVisible());
  EXPECT_EQ(t.cardSprites[27]->getLocalZOrder(), 999);
  EXPECT_EQ(count("Hint_Sound.mp3"), 1);
  EXPECT_FALSE(t.touchListener->isEnabled());
  h.advance(0.35);
  EXPECT_EQ(pos(27), home);
  EXPECT_EQ(t.cardSprites[27]->getLocalZOrder(), z);
  EXPECT_FALSE(t.cardGlow[27]->isVisible());
  EXPECT_TRUE(t.touchListener->isEnabled());  // 0.83 s for one card
  EXPECT_EQ(t.piles[2].back(), 27);
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
  EXPECT_FALSE(t.hintMode);
}

// Kings and Jacks on the column tops, Fives and Sixes first in every group: nothing moves,
// unless a test puts a card that fits at the head of the last group.
std::map<int, Card> stuckDeal() {
  return {{25, {C, 13}}, {27, {S, 13}}, {30, {D, 13}}, {34, {H, 13}}, {39, {C, 11}}, {45, {S, 11}}, {52, {D, 11}},
          {1, {C, 5}},   {4, {D, 5}},   {7, {H, 5}},   {10, {S, 5}},  {13, {C, 6}},  {16, {D, 6}},  {19, {H, 6}},
          {22, {S, 6}},  {23, {C, 7}},  {24, {D, 7}}};
}

TEST_F(KlondikeTable, WithoutAMoveTheHintPointsAtTheStock) {
  scriptDeal(stuckDeal());
  startPlaying();
  Klondike& t = k();
  auto overlays = [&] { return h.findAll([](const engine::Node& n) { return n.getLocalZOrder() == 1000; }); };
  h.tap(hud(5));
  h.frames(2);
  ASSERT_EQ(overlays().size(), 1u);  // a card back leaving the stock
  EXPECT_TRUE(t.touchListener->isEnabled());  // the draw hint locks nothing
  h.advance(0.5);
  EXPECT_EQ(overlays()[0]->getPosition(), t.wastePos[3]);
  h.advance(0.35);
  EXPECT_TRUE(overlays().empty());

  // At the last group, with no waste hint since the last glow: the no-move popup.
  for (int tap = 1; tap <= 8; ++tap) play(stockPoint());
  ASSERT_EQ(t.TapCardInt, t.TotalTapCard);
  play(hud(5));
  EXPECT_TRUE(t.noMovePopupOpen());
  EXPECT_EQ(t.moves, 8);
  expectHistoryInStep();
}

TEST_F(KlondikeTable, AWasteHintThenTheStockGlowThenTheNoMovePopup) {
  std::map<int, Card> deal = stuckDeal();
  deal[22] = {H, 10};  // fits column 5's Jack of clubs
  scriptDeal(deal);
  startPlaying();
  Klondike& t = k();
  for (int tap = 1; tap <= 8; ++tap) play(stockPoint());
  play(hud(5));
  EXPECT_TRUE(t.wasteHinted);
  EXPECT_EQ(pos(22), t.wastePos[3]);
  // The player moves it; the last group now offers nothing.
  play(t.wastePos[3] + engine::Vec2(15, 0));
  ASSERT_EQ(t.piles[5].back(), 22);
  play(hud(5));  // the stock glow, once
  EXPECT_FALSE(t.wasteHinted);
  EXPECT_FALSE(t.noMovePopupOpen());
  play(hud(5));
  EXPECT_TRUE(t.noMovePopupOpen());
}

}  // namespace
