// The undo button: what it lays out again, the bonuses it takes back, when it is refused.

#include "tests/games/spider/spider_fixture.h"

using namespace spider_testing;

namespace {

TEST_F(SpiderTable, UndoTurnsTheUncoveredCardBackAndRestoresTheGreying) {
  Position p = filled();
  p.columns[1] = down({2}) + up({9, 7});  // the 9 greyed above the 7
  p.columns[2] = up({8});
  startAt(p);
  Spider& t = k();
  // Ids are taken before the move, because at() looks a card up by its present place.
  const int two = at(1, 0), nine = at(1, 1), seven = at(1, 2);
  const engine::Vec2 home = pos(seven);
  EXPECT_EQ(t.hudButtons[table::kHudUndo]->getOpacity(), table::kButtonDimmed);
  play(grip(seven));
  // This refused tap must not count as a move, or the single undo below would not reach move 0.
  play(grip(nine));  // now pickable; nothing takes it
  ASSERT_EQ(t.moves, 1);
  EXPECT_EQ(t.hudButtons[table::kHudUndo]->getOpacity(), table::kButtonLit);

  play(hud(table::kHudUndo));
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(t.piles[1].back(), seven);
  EXPECT_EQ(pos(seven), home);
  // With the 7 back under it, the 9 again heads a broken run, so tag and tint both have to return.
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(nine)]->getTag(), kTagGreyed);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(nine)]->getColor(), kGreyTint);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(two)]->getTexture()->name(), "Back_Img_1.png");
  EXPECT_FALSE(t.card(two)._isReverse);
  EXPECT_EQ(t.score, 499);  // the point the move cost stays spent
  EXPECT_EQ(t.movesLabel->getString(), "0");
  EXPECT_EQ(t.hudButtons[table::kHudUndo]->getOpacity(), table::kButtonDimmed);
  expectHistoryInStep();

  // At move 0 the dimmed button does nothing.
  play(hud(table::kHudUndo));
  EXPECT_EQ(t.moves, 0);
  // Only the snapshot of the starting position is left, and a further undo must not remove it.
  EXPECT_EQ(VSpiderUserData.size(), 1u);
}

TEST_F(SpiderTable, UndoOfACompletedRunBringsItBackAndTakesTheHundredOff) {
  Position p = filled();
  p.columns[1] = down({4}) + run(13, 2);
  p.columns[2] = down({5}) + up({1});
  startAt(p);
  Spider& t = k();
  // Kept to compare the whole column later, order included: the 4, then King down to 2.
  const std::vector<int> column = t.piles[1];
  const engine::Vec2 kingHome = pos(column[1]);
  play(grip(top(2)));
  ASSERT_EQ(t.runsDone, 1);
  h.tap(hud(table::kHudUndo));
  h.advance(0.2);
  EXPECT_TRUE(h.findByText("-100"));
  h.advance(0.5);
  EXPECT_EQ(t.piles[1], column);
  EXPECT_EQ(t.piles[2].size(), 2u);
  EXPECT_EQ(t.runsDone, 0);
  // 500 - 1 + 100 gave 599; the undo takes back the bonus but not the point for the move.
  EXPECT_EQ(t.score, 499);
  EXPECT_EQ(pos(column[1]), kingHome);
  // Finishing the run had tagged these cards done and cleared _isReverse. Both must be reset, or
  // the cards would not be in play again.
  for (size_t j = 1; j < column.size(); ++j) {
    EXPECT_TRUE(t.card(column[j])._isReverse);
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(column[j])]->getTag(), kTagInPlay);
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(column[j])]->getTexture()->name().rfind("Play_Card_", 0), 0u);
  }
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(column[0])]->getTexture()->name(), "Back_Img_1.png");
  expectHistoryInStep();
}

TEST_F(SpiderTable, UndoOfAStockDealPutsThePileBackFaceDown) {
  // No card values are fixed, as the test compares only ids, places and sides.
  scriptDeal({});
  startPlaying();
  Spider& t = k();
  // The tops from before the deal, to show that each column loses just its dealt card.
  const std::vector<int> tops = [&] {
    std::vector<int> v;
    for (int c = 1; c <= kColumnCount; ++c) v.push_back(top(c));
    return v;
  }();
  play(stockPoint());
  h.advance(3);
  play(hud(table::kHudUndo));
  EXPECT_EQ(SpiderWhichBoxSelect, 5);
  EXPECT_EQ(t.piles[15].size(), 10u);
  // Cards 40 to 49 are pile 15, and they all lie at one point with one z.
  for (int id = 40; id < 50; ++id) {
    EXPECT_EQ(pos(id), stockPosition(5)) << id;
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(id)]->getLocalZOrder(), kStockZ);
    EXPECT_EQ(t.cardSprites[static_cast<size_t>(id)]->getTexture()->name(), "Back_Img_1.png");
    EXPECT_FALSE(t.card(id)._isReverse);
  }
  for (int c = 1; c <= kColumnCount; ++c) EXPECT_EQ(top(c), tops[static_cast<size_t>(c - 1)]);
  EXPECT_EQ(t.score, 499);
  expectHistoryInStep();
  // And the pile deals again.
  play(stockPoint());
  // Card 40 goes to column 1 again, so the undo also kept the order within the pile.
  EXPECT_EQ(top(1), 40);
}

TEST_F(SpiderTable, UndoRightAfterAOneCardMoveFindsItsSnapshot) {
  Position p = filled();
  p.columns[1] = up({5});
  p.columns[2] = up({6});
  p.columns[3] = up({4});
  startAt(p);
  Spider& t = k();
  h.tap(grip(top(1)));
  // The second move starts while the first one's snapshot is still due. The first position must be
  // recorded all the same, or the two undos below would not lead back through both moves.
  h.advance(0.36);  // touches are back before the 0.42 s the snapshot was due
  h.tap(grip(top(3)));
  h.advance(0.36);
  EXPECT_EQ(t.moves, 2);
  expectHistoryInStep();
  h.tap(hud(table::kHudUndo));
  h.advance(0.4);
  h.tap(hud(table::kHudUndo));
  h.advance(0.4);
  EXPECT_EQ(t.moves, 0);
  // Each undo takes back one move: first the 4 returns to column 3, then the 5 to column 1.
  EXPECT_EQ(values(1), std::vector<int>{5});
  EXPECT_EQ(values(3), std::vector<int>{4});
  expectHistoryInStep();
}

TEST_F(SpiderTable, TheUndoFloorFromTheSaveFileHoldsTheButtonDimmed) {
  Position p = filled();
  p.columns[1] = up({5});
  p.columns[2] = up({6});
  startAt(p);
  // LoopMove is the move count that undo cannot go below. After one move the count equals the
  // floor of 1, so the button stays dimmed, though at floor 0 a first move lights it.
  LoopMove = 1;
  playTop(1);
  EXPECT_EQ(k().hudButtons[table::kHudUndo]->getOpacity(), table::kButtonDimmed);
  play(hud(table::kHudUndo));
  // The tap on the dimmed button is ignored, so the move stands.
  EXPECT_EQ(k().moves, 1);
}

}  // namespace
