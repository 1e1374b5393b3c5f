// The draw-three stock on the table: the cycle of groups, the recycle, the re-cut.

#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

TEST_F(KlondikeTable, StockTapsShowEachGroupThenRecycle) {
  startPlaying();
  Klondike& t = k();
  auto playable = [&] {
    std::vector<int> up;
    for (int c : t.stockList)
      if (t.card(c)._isReverse) up.push_back(c);
    return up;
  };

  h.tap(stockPoint());
  h.advance(0.2);
  EXPECT_EQ(t.TapCardInt, 1);
  EXPECT_EQ(t.moves, 1);
  EXPECT_EQ(t.TotalTapCard, 8);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(pos(n + 1), t.wastePos[3 - n]) << n;
  EXPECT_EQ(t.cardSprites[3]->describeTexture(),
            "Play_Card_1_" + std::to_string(t.card(3)._suit) + "_" + std::to_string(t.card(3)._value) + ".png");
  EXPECT_EQ(playable(), std::vector<int>{1});
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
  h.advance(0.45);  // the draw's snapshot at 0.6 s
  expectHistoryInStep();

  h.advance(0.4);
  for (int tap = 2; tap <= 8; ++tap) play(stockPoint());
  EXPECT_EQ(t.TapCardInt, 8);
  EXPECT_FALSE(t.cardSprites[1]->isVisible());
  EXPECT_EQ(playable(), std::vector<int>{22});

  play(stockPoint());  // the ninth tap recycles
  EXPECT_EQ(t.TapCardInt, 0);
  EXPECT_TRUE(playable().empty());
  for (int c : t.stockList) {
    EXPECT_EQ(t.cardSprites[c]->describeTexture(), "Back_Img_1.png");
    EXPECT_EQ(pos(c), t.stockPosition());
  }
  EXPECT_FALSE(t.cardSprites[1]->isVisible());  // the earlier groups stay hidden until the next tap
  EXPECT_TRUE(t.cardSprites[22]->isVisible());

  play(stockPoint());
  EXPECT_EQ(t.TapCardInt, 1);
  for (int c : t.stockList) EXPECT_TRUE(t.cardSprites[c]->isVisible()) << c;
  EXPECT_EQ(t.moves, 10);
  expectHistoryInStep();
  // After a recycle no card on the stock can be picked: a touch on it is a stock tap.
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 1);
}

TEST_F(KlondikeTable, MovingThePlayableCardReCutsTheGroup) {
  scriptDeal({{1, {H, 7}}, {25, {C, 8}}});
  startPlaying();
  Klondike& t = k();
  play(stockPoint());
  play(t.wastePos[3] + engine::Vec2(15, 0));  // only the playable card lies there
  EXPECT_EQ(t.piles[1].back(), 1);
  EXPECT_EQ(t.stockList.front(), 2);
  EXPECT_EQ(t.wasteGroups[1], (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(t.card(2)._isReverse);
  EXPECT_FALSE(t.card(3)._isReverse);
  EXPECT_EQ(pos(4), t.wastePos[1]);
  EXPECT_EQ(t.cardSprites[4]->describeTexture(),
            "Play_Card_1_" + std::to_string(t.card(4)._suit) + "_" + std::to_string(t.card(4)._value) + ".png");
  EXPECT_EQ(t.score, 5);  // +5 for a tapped waste card to a column
  expectHistoryInStep();
}

TEST_F(KlondikeTable, OnlyThePlayableWasteCardCanBePicked) {
  scriptDeal({{2, {H, 7}}, {25, {C, 8}}});
  startPlaying();
  play(stockPoint());
  // Card 2 (a red 7 that would fit) lies under the finger, but only card 1 is playable.
  h.tap(k().wastePos[2] - engine::Vec2(20, 0));
  h.advance(0.5);
  EXPECT_EQ(k().piles[1].size(), 1u);
  EXPECT_EQ(k().moves, 1);
}

}  // namespace
