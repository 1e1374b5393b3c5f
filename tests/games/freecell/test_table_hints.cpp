// Hints on the FreeCell table: a column's whole run shown on its target and brought back, the
// King that is never hinted, the free cells that blink, and the no-move popup.

#include "app/solitaire_app.h"
#include "tests/games/freecell/freecell_fixture.h"

using namespace freecell_testing;

namespace {

// Bottom cards that fit nothing: no foundation holds a card, and no bottom card is a red 6,
// a black or red 10 for the 9s, a queen of the other colour...
const Card kDeadBottoms[9] = {{}, {C, 5}, {D, 9}, {H, 9}, {C, 11}, {S, 11}, {D, 3}, {H, 3}, {C, 12}};

// Every column ends with a dead bottom card cut from the card above it, and `full` free cells
// hold Kings.
Position stuck(int full) {
  Position p;
  const Card kings[] = {{C, 13}, {D, 13}, {H, 13}, {S, 13}};
  for (int i = 0; i < full; ++i) p.cells[9 + i] = {kings[i]};
  for (int i = 1; i <= 8; ++i) p.columns[i] = {kDeadBottoms[i]};
  fillRest(p, {1, 2, 3, 4, 5, 6, 7, 8});
  return p;
}

TEST_F(FreeCellTable, AHintSlidesAWholeRunToItsTargetAndBack) {
  Position p;
  p.cells[9] = {{C, 13}};
  p.cells[10] = {{D, 13}};
  p.columns[1] = {{D, 12}, {H, 9}, {C, 8}, {D, 7}};
  p.columns[4] = {{S, 12}, {C, 10}};
  p.columns[2] = {{S, 3}, {C, 5}};
  p.columns[3] = {{D, 11}, {D, 9}};
  for (int i = 5; i <= 8; ++i) p.columns[i] = {kDeadBottoms[i]};
  fillRest(p, {1, 2, 3, 4, 5, 6, 7, 8});
  startAt(p);
  FreeCell& f = t();
  const std::vector<CardDataType> cards = _SequenceCardDataType;
  const int nine = idOf({H, 9}), seven = idOf({D, 7});
  const engine::Vec2 nineHome = pos(nine), sevenHome = pos(seven);
  const engine::Vec2 onTen = pos(idOf({C, 10})) - engine::Vec2(0, 35);
  const int z = f.cardSprites[static_cast<size_t>(nine)]->getLocalZOrder();

  h.tap(hud(5));
  h.advance(0.52);
  EXPECT_EQ(pos(nine), onTen);
  EXPECT_EQ(pos(seven), onTen - engine::Vec2(0, 70));
  EXPECT_TRUE(f.cardGlows[static_cast<size_t>(nine)]->isVisible());
  EXPECT_EQ(count("Hint_Sound.mp3"), 1);
  h.advance(0.35);
  EXPECT_EQ(pos(nine), nineHome);
  EXPECT_EQ(pos(seven), sevenHome);
  EXPECT_EQ(f.cardSprites[static_cast<size_t>(nine)]->getLocalZOrder(), z);
  EXPECT_FALSE(f.cardGlows[static_cast<size_t>(nine)]->isVisible());
  // Touches come back 0.83 s a card after the press.
  h.advance(1.55);  // 2.42 s
  EXPECT_FALSE(f.touchListener->isEnabled());
  h.advance(0.1);
  EXPECT_TRUE(f.touchListener->isEnabled());
  // Nothing on the table changed.
  EXPECT_EQ(_SequenceCardDataType, cards);
  EXPECT_EQ(f.moves, 0);
  EXPECT_EQ(VFreeCellUserData.size(), 1u);
  EXPECT_FALSE(f.newGamePopupOpen() || f.noMovePopupOpen());
}

TEST_F(FreeCellTable, AKingAloneIsNeverHinted) {
  // Column 1 holds only a King and column 8 is empty: the hint shows column 2's card going there.
  Position p;
  p.columns[1] = {{S, 13}};
  for (int i = 2; i <= 7; ++i) p.columns[i] = {kDeadBottoms[i]};
  fillRest(p, {2, 3, 4, 5, 6, 7});
  startAt(p);
  const int king = idOf({S, 13}), nine = idOf({D, 9});
  const engine::Vec2 kingHome = pos(king);
  h.tap(hud(5));
  h.advance(0.52);
  EXPECT_EQ(pos(king), kingHome);
  EXPECT_EQ(pos(nine), base(8));
}

TEST_F(FreeCellTable, WithNoRunToMoveTheEmptyFreeCellsBlinkElseTheNoMovePopupOpens) {
  startAt(stuck(2));
  FreeCell& f = t();
  h.tap(hud(5));
  h.frames(2);
  std::vector<engine::NodePtr> glows = h.findAll([](const engine::Node& n) { return n.getTag() == 10000; });
  ASSERT_EQ(glows.size(), 2u);
  std::vector<engine::Vec2> at{glows[0]->getPosition(), glows[1]->getPosition()};
  EXPECT_NE(std::find(at.begin(), at.end(), base(11)), at.end());
  EXPECT_NE(std::find(at.begin(), at.end(), base(12)), at.end());
  h.advance(0.3);
  EXPECT_NEAR(glows[0]->getOpacity(), 150, 20);
  h.advance(1.55);  // three blinks of 0.6 s
  EXPECT_TRUE(h.findAll([](const engine::Node& n) { return n.getTag() == 10000; }).empty());
  EXPECT_FALSE(f.noMovePopupOpen());
  EXPECT_EQ(count("Hint_Sound.mp3"), 0);

  freshCore();
  startAt(stuck(4));
  h.tap(hud(5));
  h.frames(2);
  EXPECT_TRUE(t().noMovePopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_TRUE(h.findByText("No useful move detected. Do you want to replay or start a new game?"));
}

TEST_F(FreeCellTable, TheNoMovePopupsNewDealKeepsTheGameResumable) {
  startAt(stuck(4));
  h.tap(hud(5));
  h.advance(0.6);
  ASSERT_TRUE(t().noMovePopupOpen());
  FreeCell* before = &t();
  h.tap(320, 550);  // new deal
  FreeCell* fresh = nullptr;
  for (int i = 0; i < 180 && !fresh; ++i) {
    h.frame();
    fresh = shown<FreeCell>();
    if (fresh == before) fresh = nullptr;
  }
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->piles[1].size(), 7u);  // dealt: the template holds no game to resume
  EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 1);
  h.advance(7.3);
  // The flag was never reset, so the deal's own save request wrote its first snapshot.
  app::forgetSaveFileCaches();
  EXPECT_EQ(app::readTotalmoves(app::Game::FreeCell), 0);
  VFreeCellUserData.clear();
  SolitaireApp::DataLoad(0);
  ASSERT_EQ(VFreeCellUserData.size(), 1u);
  EXPECT_EQ(VFreeCellUserData[0].SequenceCardDataType, _SequenceCardDataType);
}

}  // namespace
