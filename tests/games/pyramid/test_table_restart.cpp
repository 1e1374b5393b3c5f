// Restarting and leaving the Pyramid table through the framework's popups: the new-game and
// no-move choices each lead to a fresh Pyramid table (a new deal, or the same deal from its
// start), the back key closes a popup before it leaves, the menu button leaves through the ad
// break, and the win popup's button leads home with the deal mode set back.

#include <string>

#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "tests/games/pyramid/pyramid_fixture.h"

using namespace pyramid_testing;

namespace {

constexpr engine::Vec2 kNewGameButton[4] = {{}, {320, 730}, {320, 550}, {320, 370}};
constexpr engine::Vec2 kNoMoveButton[4] = {{}, {320, 590}, {320, 550}, {320, 450}};
constexpr engine::Vec2 kWinButton{320, 260};

// Every outside card drawn onto the waste and no recycle left: a press of the draw button opens
// the no-move popup.
Position stuck() {
  Position p;
  p.draw(24);
  p.recyclesLeft = 0;
  return p;
}

TEST_F(PyramidTable, EveryRestartChoiceLeadsToAFreshPyramidTable) {
  struct Case {
    const char* name;
    bool noMovePopup;  // else the new-game popup
    int button;
    bool replay;       // the same position from its start, else a new deal
    int dealMode;      // `PyramidPlay` afterwards
    int resumable;     // the resumable flag right after the choice
  };
  const Case cases[] = {
      {"new game, new deal", false, 1, false, 1, 0},
      {"new game, deal by rank", false, 2, false, 2, 0},
      {"new game, replay", false, 3, true, 1, 1},
      {"no move, new deal", true, 2, false, 1, 1},
      {"no move, replay", true, 3, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCore();
    PyramidPlay = 1;
    Position position = stuck();
    startAt(position, 700);
    Pyramid* before = &t();
    h.tap(c.noMovePopup ? drawPoint() : hud(4));
    h.advance(1.0);
    ASSERT_TRUE(c.noMovePopup ? before->noMovePopupOpen() : before->newGamePopupOpen());
    h.tap(c.noMovePopup ? kNoMoveButton[c.button] : kNewGameButton[c.button]);
    h.frame();
    EXPECT_EQ(h.store().getInt("GameBackground_pyramid"), c.resumable);
    h.advance(2.0);  // the restart chain replaces the table; the fade ends
    Pyramid* fresh = waitFor<Pyramid>(3);
    ASSERT_TRUE(fresh);
    ASSERT_NE(fresh, before);
    EXPECT_FALSE(isPoppupOpen);
    EXPECT_EQ(PyramidPlay, c.dealMode);
    EXPECT_EQ(fresh->moves, 0);
    if (c.replay) {
      // Shown at once where the position left its cards, with its score and piles.
      EXPECT_EQ(fresh->wasteCards, position.waste);
      EXPECT_EQ(fresh->recyclesLeft, 0);
      EXPECT_EQ(fresh->score, 700);
      EXPECT_EQ(fresh->cardSprites[21]->getPosition(), pyramid::pyramidSlot(21));
    } else {
      // Dealt: every card starts on the stock, and the deal's end takes the first snapshot.
      EXPECT_TRUE(fresh->wasteCards.empty());
      EXPECT_EQ(fresh->stockCards.size(), 24u);
      EXPECT_EQ(fresh->recyclesLeft, 2);
      EXPECT_EQ(fresh->cardSprites[21]->getPosition(), pyramid::at(pyramid::kStockAt));
      h.advance(4.1);
      EXPECT_EQ(VPyramidUserData.size(), 1u);
      EXPECT_EQ(fresh->score, 0);
    }
  }
  // The rank-grouped deal's mode is stored for the next deals too.
  EXPECT_EQ(h.store().getInt("PyramidPlay"), 2);
}

TEST_F(PyramidTable, TheBackKeyClosesAPopupFirstAndTheMenuButtonLeavesThroughTheAdBreak) {
  Position position;
  position.draw(2);
  startAt(position);
  Pyramid& p = t();
  h.tap(hud(4));
  h.advance(0.5);
  ASSERT_TRUE(p.newGamePopupOpen());
  h.back();
  EXPECT_FALSE(p.newGamePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_EQ(shown<Pyramid>(), &p);

  h.advance(1.0);
  h.tap(hud(1));
  h.frame();
  EXPECT_TRUE(shown<Loading_Screen>());
  ASSERT_TRUE(waitFor<Main_Scrren>(15));
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_EQ(app::readTotalmoves(app::Game::Pyramid), 0);  // the ad break saved the game
  EXPECT_EQ(h.store().getInt("GameBackground_pyramid"), 1);
}

TEST_F(PyramidTable, TheWinPopupsButtonLeadsHomeAndSetsTheDealModeBack) {
  Position position = apexOnly({S, 13});
  PyramidPlay = 2;
  startAt(position);
  Pyramid* table = &t();
  tapCard(0);
  h.advance(1.25);
  ASSERT_TRUE(table->winPopupOpen());
  // The ad break comes and goes; the win popup waits on the table for its button.
  h.advance(0.5);
  ASSERT_TRUE(shown<Loading_Screen>());
  ASSERT_EQ(waitFor<Pyramid>(15), table);
  h.advance(1.0);
  h.back();  // does nothing here
  EXPECT_TRUE(table->winPopupOpen());
  h.tap(kWinButton);
  EXPECT_EQ(PyramidPlay, 1);
  EXPECT_EQ(h.store().getInt("PyramidPlay"), 1);
  ASSERT_TRUE(waitFor<Main_Scrren>(3));
  EXPECT_FALSE(isPoppupOpen);
}

}  // namespace
