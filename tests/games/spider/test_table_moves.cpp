// Moves on the table: where a tap sends a run, drops, the refused tap, what a move uncovers and
// greys, and the score of a move.

#include <cmath>

#include "tests/games/spider/spider_fixture.h"

using namespace spider_testing;

namespace {

TEST_F(SpiderTable, ATapGoesToTheFirstColumnOneHigherAndOnlyThenToAnEmptyOne) {
  Position p = filled();
  p.columns[1] = up({5});
  p.columns[2] = {};
  p.columns[4] = up({6});
  p.columns[6] = up({6});
  p.columns[7] = down({4}) + up({13});
  startAt(p);
  Spider& t = k();
  const int five = top(1);
  const int six = top(4);
  playTop(1);
  EXPECT_EQ(t.piles[4].back(), five);  // column 4 before column 6, and before the empty column 2
  EXPECT_EQ(pos(five), pos(six) - engine::Vec2(0, 30));
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(five)]->getLocalZOrder(), 2);
  EXPECT_EQ(t.pileBases[1]->getTag(), kColumnTagEmpty);
  EXPECT_EQ(count("Card_Swap.mp3"), 1);
  EXPECT_EQ(t.score, 499);
  EXPECT_EQ(t.moves, 1);
  EXPECT_EQ(t.scoreLabel->getString(), "499");
  EXPECT_EQ(t.movesLabel->getString(), "1");
  expectHistoryInStep();

  // A King goes to the first empty column, which then holds cards again.
  const int king = top(7);
  playTop(7);
  EXPECT_EQ(t.piles[1].back(), king);
  EXPECT_EQ(pos(king), t.pileBases[1]->getPosition());
  EXPECT_EQ(t.pileBases[1]->getTag(), kColumnTagHolds);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(king)]->getLocalZOrder(), 1);
  EXPECT_TRUE(t.card(top(7))._isReverse);  // the 4 it uncovered turned
  EXPECT_EQ(t.opened.back(), top(7));
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(top(7))]->getTexture()->name(), "Play_Card_1_4_4.png");
  expectHistoryInStep();

}

TEST_F(SpiderTable, AKingWithNoEmptyColumnStaysAndShakes) {
  Position p = filled();
  p.columns[3] = down({4}) + up({13});
  startAt(p);
  Spider& t = k();
  const int king = top(3);
  const engine::Vec2 home = pos(king);
  h.tap(grip(king));
  h.frames(3);
  EXPECT_NE(pos(king).x, home.x);  // shaking
  h.advance(0.3);
  EXPECT_EQ(count("Error.mp3"), 1);
  h.advance(0.3);
  EXPECT_EQ(pos(king), engine::Vec2(std::trunc(home.x), home.y));  // it settles on a whole unit
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(king)]->getLocalZOrder(), 2);
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(t.score, 500);
  EXPECT_EQ(VSpiderUserData.size(), 1u);
}

TEST_F(SpiderTable, ARunMovesWholeAndUncoveringAGreyedCardMakesItPickableAgain) {
  Position p = filled();
  p.columns[1] = down({2}) + up({9, 7, 6});  // the 9 breaks the run: greyed
  p.columns[2] = up({8});
  startAt(p);
  Spider& t = k();
  const int nine = at(1, 1), seven = at(1, 2), six = at(1, 3);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(nine)]->getTag(), kTagGreyed);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(nine)]->getColor(), kGreyTint);
  // A greyed card cannot be picked: a tap on it does nothing.
  play(grip(nine));
  EXPECT_EQ(t.moves, 0);

  play(grip(seven));
  EXPECT_EQ(values(2), (std::vector<int>{8, 7, 6}));
  EXPECT_EQ(pos(six), pos(seven) - engine::Vec2(0, 30));
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(six)]->getLocalZOrder(), 3);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(nine)]->getTag(), kTagInPlay);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(nine)]->getColor(), kNoTint);
  EXPECT_EQ(t.score, 499);  // one point for the move, whatever it carried
  EXPECT_EQ(VSpiderUserData.back().Tag[static_cast<size_t>(nine)], kTagInPlay);
  play(grip(nine));
  EXPECT_EQ(t.moves, 1);  // pickable again, but nothing takes a 9
}

TEST_F(SpiderTable, ADropTakesTheLastColumnTheSquareMeetsWithItsOwnKind) {
  Position p = filled();
  p.columns[1] = up({5});
  p.columns[4] = {};
  p.columns[5] = up({9});
  p.columns[8] = up({6});
  p.columns[9] = up({6});
  startAt(p);
  Spider& t = k();
  const int five = top(1);
  // Between the empty column 4 and column 5: column 5 counts, and it does not take a 5.
  const float between = t.pileBases[4]->getBoundingBox().getMaxX() - 2;
  h.drag(grip(five), {between, 800}, 8);
  h.advance(0.4);
  EXPECT_EQ(t.piles[1].back(), five);
  EXPECT_EQ(pos(five), engine::Vec2(dealCardX(1), 829));
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(count("Error.mp3"), 0);  // a refused drop flies home without a sound

  // Between columns 8 and 9: column 9.
  const float edge = t.cardSprites[static_cast<size_t>(top(8))]->getBoundingBox().getMaxX() - 2;
  h.drag(grip(five), {edge, 800}, 8);
  h.advance(0.4);
  EXPECT_EQ(t.piles[9].back(), five);
  expectHistoryInStep();
}

TEST_F(SpiderTable, AShortDragIsATap) {
  Position p = filled();
  p.columns[1] = up({5});
  p.columns[3] = up({6});
  startAt(p);
  const int five = top(1);
  h.drag(grip(five), grip(five) + engine::Vec2(15, 0), 4);
  h.advance(0.4);
  EXPECT_EQ(k().piles[3].back(), five);
}

TEST_F(SpiderTable, TheScoreNeverGoesBelowZero) {
  Position p = filled();
  p.columns[1] = up({5});
  p.columns[2] = up({6});
  p.score = 0;
  startAt(p);
  playTop(1);
  EXPECT_EQ(k().moves, 1);
  EXPECT_EQ(k().score, 0);
  EXPECT_EQ(VSpiderUserData.back().Score, 0);
}

}  // namespace

namespace {

TEST_F(SpiderTable, ACardPickedUnderTheHintButtonDoesNotMoveOnALaterTap) {
  Position p = filled();
  p.columns[1] = up({3});
  p.columns[2] = up({5});
  p.columns[3] = up({6});
  // Column 8 reaches down behind the hint button: its top card, a 2, lies under it.
  p.columns[8] = down({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}) + run(13, 2);
  startAt(p);
  Spider& t = k();
  ASSERT_TRUE(t.cardSprites[static_cast<size_t>(top(8))]->getBoundingBox().containsPoint(hud(table::kHudHint)));
  play(hud(table::kHudHint));  // shows the 5 going onto the 6; the release is the hint's
  play({320, 300});            // a tap on the bare table
  EXPECT_EQ(values(1), std::vector<int>{3});
  EXPECT_EQ(t.moves, 0);
}

}  // namespace
