// The stock deal and its refusal, completed runs leaving the table, and the score they bring.

#include "tests/games/spider/spider_fixture.h"

using namespace spider_testing;

namespace {

// The stock piles are piles 11 to 15, counted after the ten columns, and SpiderWhichBoxSelect is
// both the number of piles left and the next one to deal. With 5 left, pile 10 + 5 = 15 goes
// first; it holds cards 40 to 49, so column c gets card 40 + c - 1.
TEST_F(SpiderTable, TheStockDealsPileFifteenFirstOneCardToEachColumn) {
  scriptDeal({{40, 5}, {41, 4}});
  startPlaying();
  Spider& t = k();
  std::vector<engine::Vec2> under;
  std::vector<int> underZ;
  // Place and z of each top card are noted before the tap, because top(c) names the dealt card
  // afterwards.
  for (int c = 1; c <= kColumnCount; ++c) {
    under.push_back(pos(top(c)));
    underZ.push_back(t.cardSprites[static_cast<size_t>(top(c))]->getLocalZOrder());
  }
  h.tap(stockPoint());
  h.advance(0.45);
  // The count runs on from the opening deal's 104 sounds. By 0.45 s the stock has added those at
  // 0, 0.1, 0.2, 0.3 and 0.4 s.
  EXPECT_EQ(count("playcard.mp3"), 104 + 5);  // one every 0.1 s
  h.advance(3.2);
  for (int c = 1; c <= kColumnCount; ++c) {
    const int id = 40 + c - 1;
    ASSERT_EQ(top(c), id) << c;
    EXPECT_TRUE(t.card(id)._isReverse);
    EXPECT_EQ(t.card(id)._rowInt, c);
    EXPECT_EQ(pos(id), under[static_cast<size_t>(c - 1)] - engine::Vec2(0, 30)) << c;
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(id)]->getLocalZOrder(), underZ[static_cast<size_t>(c - 1)] + 1);
    // rfind with start 0 tests the beginning of the name only, so a face of any rank passes and a
    // card back fails.
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(id)]->getTexture()->name().rfind("Play_Card_1_4_", 0), 0u);
  }
  EXPECT_TRUE(t.piles[15].empty());
  EXPECT_EQ(t.opened.size(), 10u);  // dealt cards are not listed as turned
  EXPECT_EQ(SpiderWhichBoxSelect, 4);
  EXPECT_EQ(t.moves, 1);
  EXPECT_EQ(t.score, 499);
  expectHistoryInStep();
  EXPECT_EQ(VSpiderUserData.back().NumberofUpRow, 4);

  // Only the pile dealt next answers.
  play(t.cardSprites[0]->getPosition());
  // Card 0 belongs to pile 11, the last to be dealt, so a tap there must leave the count at 4.
  EXPECT_EQ(SpiderWhichBoxSelect, 4);
  // Each round empties pile 10 + left, that is 14, 13, 12 and then 11.
  for (int left = 4; left >= 1; --left) {
    h.tap(stockPoint());
    h.advance(3.6);
    EXPECT_TRUE(t.piles[kColumnCount + left].empty()) << left;
  }
  EXPECT_EQ(SpiderWhichBoxSelect, 0);
  EXPECT_EQ(t.moves, 5);
  EXPECT_EQ(top(1), 0);
  // Six cards from the opening deal and one from each of the five stock piles.
  EXPECT_EQ(t.piles[1].size(), 11u);
}

TEST_F(SpiderTable, ADealtCardGreysTheColumnUnlessItContinuesTheRun) {
  Position p = filled();
  p.columns[1] = up({7, 6});
  p.columns[2] = up({7, 6});
  p.stockLeft = 1;
  // One pile left means pile 11 is dealt. Entry i goes to column i + 1: the 5 continues 7, 6 in
  // column 1, while the 9 breaks 7, 6 in column 2.
  p.stock[11] = {5, 9, 1, 1, 1, 1, 1, 1, 1, 1};
  startAt(p);
  Spider& t = k();
  // Copies of the ids from before the deal, so that the loops below check the old cards and not
  // the dealt one.
  const std::vector<int> one = t.piles[1], two = t.piles[2];
  play(stockPoint());
  h.advance(3);
  for (int id : one) EXPECT_EQ(t.cardSprites[static_cast<size_t>(id)]->getTag(), kTagInPlay);
  for (int id : two) {
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(id)]->getTag(), kTagGreyed);
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(id)]->getColor(), kGreyTint);
  }
  // The dealt 9 is a run of its own, so it stays pickable while the cards above it are greyed.
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(top(2))]->getTag(), kTagInPlay);
}

TEST_F(SpiderTable, NoDealWhileAColumnIsEmpty) {
  Position p = filled();
  p.columns[6] = {};
  p.stockLeft = 2;
  startAt(p);
  Spider& t = k();
  h.tap(stockPoint());
  h.frames(2);
  EXPECT_TRUE(t.errorBanner->isVisible());
  // Above every card, the run piles' included, and below the popups.
  int topCard = 0;
  for (const auto& card : t.cardSprites) topCard = std::max(topCard, card->getLocalZOrder());
  // No run is done in this position, so the sprites alone would not show how high the run piles
  // can reach. The sum of constants stands in for them.
  EXPECT_GT(t.errorBanner->getLocalZOrder(), std::max(topCard, kRunZ + kRunsToWin + kRunLength));
  EXPECT_LT(t.errorBanner->getLocalZOrder(), t.traits().popupZ);
  EXPECT_EQ(SpiderWhichBoxSelect, 2);
  // With two piles left the refused one is pile 12, which must keep all ten cards.
  EXPECT_EQ(t.piles[12].size(), 10u);
  EXPECT_EQ(t.moves, 0);
  // Every touch-down is ignored while the banner shows.
  h.advance(0.5);
  EXPECT_EQ(t.errorBanner->getPosition(), engine::Vec2(320, 0.2f * 1136));
  h.tap(grip(top(1)));
  h.tap(hud(table::kHudNewGame));
  EXPECT_FALSE(t.newGamePopupOpen());
  EXPECT_EQ(t.moves, 0);
  h.advance(1.6);
  EXPECT_FALSE(t.errorBanner->isVisible());
  // The same tap was ignored above; that it now opens the popup shows the touches are back.
  h.tap(hud(table::kHudNewGame));
  EXPECT_TRUE(t.newGamePopupOpen());
}

// Column 1 holds K down to 2 under a face-down 4; the Ace lies on column 2.
Position aceToComplete(int runsDone) {
  Position p = filled();
  p.columns[1] = down({4}) + run(13, 2);
  p.columns[2] = down({5}) + up({1});
  // The finished run takes the pile numbered by the runs already done, counted from 0: with 2 done
  // it goes to runPilePosition(2).
  p.runsDone = runsDone;
  return p;
}

TEST_F(SpiderTable, ACompletedRunLeavesForItsPileWithAHundredPoints) {
  startAt(aceToComplete(2));
  Spider& t = k();
  // The run leaves piles[1], so its ids are kept here: index 0 is the 4, 1 the King and 12 the 2.
  // The Ace comes from column 2 and is held apart.
  const std::vector<int> column = t.piles[1];
  const int ace = top(2);
  const int four = column.front();
  h.tap(grip(ace));
  h.advance(0.2);
  EXPECT_TRUE(h.findByText("+100"));
  h.advance(0.8);
  ASSERT_EQ(t.piles[1].size(), 1u);
  EXPECT_EQ(t.piles[1].front(), four);
  EXPECT_TRUE(t.card(four)._isReverse);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(four)]->getTexture()->name(), "Play_Card_1_4_4.png");
  EXPECT_EQ(t.runsDone, 3);
  EXPECT_EQ(t.score, 500 - 1 + 100);
  const engine::Vec2 pile = runPilePosition(2);
  EXPECT_EQ(pos(ace), pile);
  // Z grows by one a card from King to Ace, plus the number of runs done before, here 2. The Ace
  // is twelve cards after the King and so twelve higher.
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(ace)]->getLocalZOrder(), 1014 + 2);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(column[1])]->getLocalZOrder(), 1002 + 2);  // the King
  for (size_t j = 1; j < column.size(); ++j) {
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(column[j])]->getTag(), kTagDone);
    // A card of a finished run has _isReverse false and still shows its face, so for these cards
    // the flag does not tell which side is up.
    EXPECT_FALSE(t.card(column[j])._isReverse);
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(column[j])]->getTexture()->name().rfind("Play_Card_", 0), 0u);
  }
  EXPECT_TRUE(h.findByTexture("particle_star.png"));
  expectHistoryInStep();
  const SpiderUserData& s = VSpiderUserData.back();
  EXPECT_EQ(s.Score, 599);
  EXPECT_EQ(s.DoneRow, 3);
  // Only the bonus is listed; the point the move cost is in Score but has no entry.
  ASSERT_EQ(s.ScoreData.size(), 1u);
  EXPECT_EQ(s.ScoreData[0].SocreInt, 100);
  EXPECT_EQ(t.scoreLabel->getString(), "599");
  // Themes keep the faces of the runs done.
  t.ThemeChange();
  // Since _isReverse is false here, a theme change that went by the flag alone would give the Ace
  // a card back.
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(ace)]->getTexture()->name(), "Play_Card_1_4_1.png");
}

TEST_F(SpiderTable, ARunTheStockDealCompletesLeavesWithTheDealInAnyColumn) {
  Position p = filled();
  p.columns[2] = down({4}) + run(13, 2);
  p.columns[5] = run(13, 2);
  p.stockLeft = 1;
  // Columns 1, 2 and 5 get an Ace; only 2 and 5 hold a King down to 2 for it to complete.
  p.stock[11] = {1, 1, 9, 9, 1, 9, 9, 9, 9, 9};
  startAt(p);
  Spider& t = k();
  const int king2 = at(2, 1), king5 = at(5, 0);
  const engine::Vec2 home = pos(king2);
  // Worked out before the tap: a dealt card lands one row gap below the current top card.
  const engine::Vec2 dealtTo2 = pos(top(2)) - engine::Vec2(0, kPlayRowGap);
  const engine::Vec2 dealtTo5 = pos(top(5)) - engine::Vec2(0, kPlayRowGap);
  h.tap(stockPoint());
  h.advance(1.0);
  EXPECT_EQ(pos(king2), home);  // shown leaving 1.05 s after the deal
  h.advance(0.1);
  // Each run's "+100" rises over its own column, where the card dealt to it landed.
  auto labelXs = [&](const std::string& text) {
    std::vector<float> xs;
    for (const engine::NodePtr& n : h.findAll([&](const engine::Node& n) { return n.describeText() == text; }))
      xs.push_back(n->getPositionX());
    // Sorted so that the order in which the nodes are found does not matter; column 2 lies left of
    // column 5.
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  EXPECT_EQ(labelXs("+100"), (std::vector<float>{dealtTo2.x, dealtTo5.x}));
  h.advance(0.4);
  // Runs completed by one deal take their piles in column order, column 2 first.
  EXPECT_EQ(pos(king2), runPilePosition(0));
  EXPECT_EQ(pos(king5), runPilePosition(1));
  EXPECT_EQ(t.piles[2].size(), 1u);
  EXPECT_TRUE(t.piles[5].empty());
  EXPECT_EQ(t.pileBases[5]->getTag(), kColumnTagEmpty);
  EXPECT_EQ(t.runsDone, 2);
  EXPECT_EQ(t.score, 500 - 1 + 200);
  // Column 1's lone Ace on a 12 completes nothing.
  EXPECT_EQ(t.piles[1].size(), 3u);
  h.advance(3);
  expectHistoryInStep();
  // The snapshot keeps where each bonus label rose, and the undo below has to show its labels at
  // those places.
  const std::vector<ScoreData>& scored = VSpiderUserData.back().ScoreData;
  ASSERT_EQ(scored.size(), 2u);
  EXPECT_EQ(engine::Vec2(scored[0].PosX, scored[0].PosY), dealtTo2);
  EXPECT_EQ(engine::Vec2(scored[1].PosX, scored[1].PosY), dealtTo5);
  EXPECT_EQ(VSpiderUserData.back().Score, 699);
  // The undo's labels rise at the same places.
  h.tap(hud(table::kHudUndo));
  h.frames(2);
  EXPECT_EQ(labelXs("-100"), (std::vector<float>{dealtTo2.x, dealtTo5.x}));
}

TEST_F(SpiderTable, AFaceDownKingAboveTheQueenCompletesTheRunShowingItsFace) {
  Position p = filled();
  // The King is face down, yet it counts as the head of the run once the Ace arrives.
  p.columns[1] = down({13}) + run(12, 2);
  p.columns[2] = down({5}) + up({1});
  startAt(p);
  const int king = at(1, 0);
  auto texture = [&](int id) { return k().cardSprites[static_cast<size_t>(id)]->getTexture()->name(); };
  EXPECT_EQ(texture(king), "Back_Img_1.png");
  playTop(2);
  EXPECT_TRUE(k().piles[1].empty());
  EXPECT_EQ(k().runsDone, 1);
  EXPECT_EQ(pos(king), runPilePosition(0));
  EXPECT_EQ(texture(king), "Play_Card_1_4_13.png");
  // The undo brings the King back as it lay: face down under the face-up Queen.
  play(hud(table::kHudUndo));
  // The King and the eleven cards from Queen to 2; the Ace has gone back to column 2.
  ASSERT_EQ(k().piles[1].size(), 12u);
  EXPECT_EQ(at(1, 0), king);
  EXPECT_EQ(texture(king), "Back_Img_1.png");
  EXPECT_EQ(texture(at(1, 1)), "Play_Card_1_4_12.png");
}

}  // namespace
