// Moves on the FreeCell table: where a tap sends a card or a run, the points, drags and drops,
// the move-size limit with its error banner, and the failed tap.

#include "tests/games/freecell/freecell_fixture.h"

using namespace freecell_testing;

namespace {

// Kings in the four free cells, so nothing can go to a cell.
void fillCells(Position& p, int cells = 4) {
  const Card kings[] = {{C, 13}, {D, 13}, {H, 13}, {S, 13}};
  for (int i = 0; i < cells; ++i) p.cells[9 + i] = {kings[i]};
}

TEST_F(FreeCellTable, ATapTriesAColumnThenAnEmptyColumnThenAFreeCell) {
  // Each given card sits under one of its own colour, which ends its run.
  Position p;
  p.columns[1] = {{D, 10}, {D, 7}};
  p.columns[2] = {{H, 12}, {H, 13}};
  p.columns[3] = {{S, 9}, {C, 8}};
  p.columns[4] = {{C, 12}, {S, 13}};
  p.columns[5] = {{D, 2}, {D, 3}};
  p.columns[7] = {{H, 2}, {H, 3}};
  p.columns[8] = {{S, 2}, {S, 3}};
  fillRest(p, {1, 2, 3, 4, 5, 7, 8});
  p.score = 10;
  startAt(p);
  FreeCell& f = t();
  const int seven = idOf({D, 7}), eight = idOf({C, 8});

  play(grip(seven));
  EXPECT_EQ(pile(3).back(), seven);  // onto the black 8, though column 6 is empty
  EXPECT_EQ(pos(seven), pos(eight) - engine::Vec2(0, 35));
  EXPECT_EQ(f.cardSprites[static_cast<size_t>(seven)]->getLocalZOrder(),
            f.cardSprites[static_cast<size_t>(eight)]->getLocalZOrder() + 1);
  EXPECT_EQ(f.card(seven)._rowInt, 3);
  EXPECT_TRUE(f.card(pile(1).back())._isReverse);  // column 1 marked again
  EXPECT_EQ(count("Card_Swap.mp3"), 1);

  play(grip({H, 13}));  // a King: to the empty column before any free cell
  EXPECT_EQ(pile(6), std::vector<int>{idOf({H, 13})});
  EXPECT_EQ(pos(idOf({H, 13})), base(6));
  play(grip({S, 13}));  // no empty column left: the first free cell
  EXPECT_EQ(pile(9), std::vector<int>{idOf({S, 13})});
  EXPECT_EQ(pos(idOf({S, 13})), base(9));
  play(grip({S, 13}));  // a free cell's card on its own: again to a free cell, the next one
  EXPECT_EQ(pile(10), std::vector<int>{idOf({S, 13})});
  EXPECT_TRUE(pile(9).empty());
  EXPECT_EQ(f.moves, 4);
  EXPECT_EQ(f.score, 6);  // one point a move
  EXPECT_EQ(f.scoreLabel->getString(), "6");
  expectHistoryInStep();
}

TEST_F(FreeCellTable, FoundationsTakeAnAceThenTheSuitUpward) {
  Position p;
  p.foundations[3] = upTo(D, 1);
  p.columns[1] = {{H, 4}, {H, 1}};
  p.columns[2] = {{D, 4}, {D, 2}};
  fillRest(p, {3, 4, 5, 6, 7, 8});
  startAt(p);
  FreeCell& f = t();
  const int ace = idOf({H, 1}), two = idOf({D, 2});

  h.tap(grip(ace));
  h.frames(2);
  EXPECT_TRUE(h.findByText("+30"));
  h.advance(0.06);
  EXPECT_TRUE(h.findByTexture("particle_star.png"));
  h.advance(1.0);
  EXPECT_EQ(Collect_Card[1].size(), 1u);  // the first empty foundation
  EXPECT_EQ(f.foundationBases[1]->getTag(), 0);
  EXPECT_EQ(f.card(ace)._rowInt, 100);
  EXPECT_FALSE(f.card(ace)._isReverse);
  EXPECT_EQ(pos(ace), foundation(1));
  EXPECT_EQ(f.cardSprites[static_cast<size_t>(ace)]->getLocalZOrder(), 10);
  EXPECT_EQ(f.score, 30);  // 0, less 1 kept at 0, then 30
  EXPECT_EQ(VFreeCellUserData.back().ScoreData.size(), 1u);

  play(grip(two));
  EXPECT_EQ(Collect_Card[3].size(), 2u);
  EXPECT_EQ(f.cardSprites[static_cast<size_t>(two)]->getLocalZOrder(),
            f.cardSprites[static_cast<size_t>(idOf({D, 1}))]->getLocalZOrder() + 1);
  EXPECT_EQ(f.score, 59);
  expectHistoryInStep();
}

TEST_F(FreeCellTable, ATapWithNowhereToGoShakesTheCard) {
  Position p;
  fillCells(p);
  // Bottom cards that fit nothing: no red 6 for the 5 of clubs.
  const Card bottoms[9] = {{}, {C, 5}, {D, 9}, {H, 9}, {C, 11}, {S, 11}, {D, 3}, {H, 3}, {C, 12}};
  for (int i = 1; i <= 8; ++i) p.columns[i] = {bottoms[i]};
  fillRest(p, {1, 2, 3, 4, 5, 6, 7, 8});
  startAt(p);
  FreeCell& f = t();
  const int five = idOf({C, 5});
  ASSERT_EQ(freecell::runFrom(f.board(), 1, static_cast<int>(pile(1).size()) - 1).size(), 1u);
  const engine::Vec2 home = pos(five);
  const int z = f.cardSprites[static_cast<size_t>(five)]->getLocalZOrder();
  h.tap(grip(five));
  h.frames(2);
  EXPECT_NE(pos(five), home);  // shaking
  EXPECT_FALSE(f.touchListener->isEnabled());
  EXPECT_EQ(count("Error.mp3"), 0);
  h.advance(0.3);
  EXPECT_EQ(count("Error.mp3"), 1);
  EXPECT_EQ(pos(five), home);
  EXPECT_EQ(f.cardSprites[static_cast<size_t>(five)]->getLocalZOrder(), z);
  EXPECT_TRUE(f.touchListener->isEnabled());
  EXPECT_EQ(f.moves, 0);
  EXPECT_FALSE(f.errorBanner->isVisible());
  EXPECT_EQ(VFreeCellUserData.size(), 1u);
}

TEST_F(FreeCellTable, ARunOverTheLimitShowsTheBannerWhichHoldsEveryTouch) {
  // No empty column and one empty free cell: the limit is 2.
  Position p;
  fillCells(p, 3);
  p.columns[1] = {{S, 11}, {S, 10}, {H, 9}, {C, 8}, {D, 7}};
  fillRest(p, {1, 2, 3, 4, 5, 6, 7, 8});
  startAt(p);
  FreeCell& f = t();
  ASSERT_EQ(f.GetTotalMove(), 2);
  const int nine = idOf({H, 9});
  h.tap(grip(nine));  // lifts the 9, the 8 and the 7
  h.frames(2);
  EXPECT_TRUE(f.errorBanner->isVisible());
  EXPECT_FALSE(f.touchListener->isEnabled());
  h.advance(0.5);
  EXPECT_EQ(count("Error.mp3"), 1);
  EXPECT_NEAR(f.errorBanner->getPositionY(), 0.2f * 1136, 1);
  EXPECT_EQ(f.moves, 0);

  h.advance(0.5);  // touches are back after 0.9 s, but the banner still holds them
  ASSERT_TRUE(f.touchListener->isEnabled());
  h.tap(hud(4));
  h.advance(0.1);
  EXPECT_FALSE(f.newGamePopupOpen());
  h.advance(1.0);  // 2.1 s: gone
  EXPECT_FALSE(f.errorBanner->isVisible());
  h.tap(hud(4));
  h.advance(0.1);
  EXPECT_TRUE(f.newGamePopupOpen());
}

TEST_F(FreeCellTable, DropsGoWhereTheyLandOrFlyBack) {
  // Column 6 empty and one free cell empty: the limit is 4, into the empty column 2 cards.
  Position p;
  fillCells(p, 3);
  p.columns[1] = {{S, 11}, {S, 10}, {H, 9}, {C, 8}};
  p.columns[3] = {{D, 10}, {D, 9}};
  fillRest(p, {1, 2, 3, 4, 5, 7, 8});
  startAt(p);
  FreeCell& f = t();
  ASSERT_EQ(f.GetTotalMove(), 4);
  const int ten = idOf({S, 10}), eight = idOf({C, 8});
  const engine::Vec2 home = pos(ten);

  // Three cards onto the empty column: over its allowance; the banner, and the run flies back.
  drop({S, 10}, base(6));
  EXPECT_TRUE(f.errorBanner->isVisible());
  EXPECT_EQ(pos(ten), home);
  EXPECT_EQ(pile(1).back(), eight);
  EXPECT_EQ(f.moves, 0);
  EXPECT_EQ(count("Error.mp3"), 0);
  h.advance(2.0);

  // A card above the movable run picks nothing.
  h.drag(grip({S, 11}), base(6));
  h.advance(1.0);
  EXPECT_EQ(f.moves, 0);

  // Two cards onto the free cell: refused, back home.
  drop({H, 9}, base(12));
  EXPECT_TRUE(pile(12).empty());
  EXPECT_EQ(f.moves, 0);

  // The 8 alone onto the red 9 of column 3.
  drop({C, 8}, pos(idOf({D, 9})));
  EXPECT_EQ(pile(3).back(), eight);
  EXPECT_EQ(pos(eight), pos(idOf({D, 9})) - engine::Vec2(0, 35));
  EXPECT_EQ(count("Card_Swap.mp3"), 1);
  // Two cards into the empty column: within the allowance.
  drop({S, 10}, base(6));
  EXPECT_EQ(pile(6), (std::vector<int>{ten, idOf({H, 9})}));
  EXPECT_EQ(f.moves, 2);
  EXPECT_EQ(f.pileBases[6]->getTag(), 14);
  expectHistoryInStep();
}

TEST_F(FreeCellTable, ATappedRunTooLongForTheEmptyColumnShowsTheBannerAndShakes) {
  // Column 6 empty and one free cell empty: the limit is 4, but into the empty column only 2.
  Position p;
  fillCells(p, 3);
  p.columns[1] = {{S, 11}, {S, 10}, {H, 9}, {C, 8}};
  const Card bottoms[9] = {{}, {}, {D, 3}, {H, 3}, {C, 5}, {S, 5}, {}, {C, 12}, {S, 12}};
  for (int i : {2, 3, 4, 5, 7, 8}) p.columns[i] = {bottoms[i]};
  fillRest(p, {1, 2, 3, 4, 5, 7, 8});
  startAt(p);
  FreeCell& f = t();
  const int ten = idOf({S, 10});
  const engine::Vec2 home = pos(ten);
  h.tap(grip(ten));
  h.frames(2);
  EXPECT_TRUE(f.errorBanner->isVisible());
  h.advance(0.35);
  EXPECT_EQ(count("Error.mp3"), 1);
  EXPECT_EQ(pos(ten), home);
  EXPECT_TRUE(pile(6).empty());
  EXPECT_EQ(f.moves, 0);
}

TEST_F(FreeCellTable, AShortDragCountsAsATap) {
  // Released 40 units below where it was picked: no drop search, the card goes where a tap
  // sends it.
  Position p;
  p.columns[1] = {{C, 10}, {C, 8}};
  p.columns[3] = {{D, 10}, {D, 9}};
  fillRest(p, {1, 2, 3, 4, 5, 6, 7, 8});
  startAt(p);
  const int eight = idOf({C, 8});
  const freecell::Target onNine{3, freecell::TargetKind::Column};
  ASSERT_EQ(freecell::findTarget(t().board(), {eight}, 1, false).target, onNine);
  h.drag(grip(eight), grip(eight) - engine::Vec2(0, 40));
  h.advance(1.0);
  EXPECT_EQ(pile(3).back(), eight);
  EXPECT_EQ(t().moves, 1);
}

}  // namespace

