// Auto-complete and the win on the FreeCell table: the offer, one card a step with its own
// snapshot, the win popup with what it credits and stores, the back key in the win's frame, and
// a step that finds nothing.

#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "tests/games/freecell/freecell_fixture.h"

using namespace freecell_testing;

namespace {

constexpr engine::Vec2 kWinButton{320, 260};

// Clubs, diamonds and hearts complete, the spades up to the 9; the 10 under the King in
// column 1, the Jack and the Queen alone in columns 2 and 3. Only column 1 is out of order,
// and no card fits a foundation until the King moves.
Position spadesLeft(int score) {
  Position p;
  for (int s = C; s <= H; ++s) p.foundations[s] = upTo(s, 13);
  p.foundations[4] = upTo(S, 9);
  p.columns[1] = {{S, 10}, {S, 13}};
  p.columns[2] = {{S, 11}};
  p.columns[3] = {{S, 12}};
  p.score = score;
  return p;
}

class FreeCellWin : public FreeCellTable {
 protected:
  engine::Vec2 autoButton() { return t().autoButton->getPosition(); }
};

TEST_F(FreeCellWin, AutoCompletePlaysEveryCardAsAMoveOfItsOwnToTheWin) {
  Total_Coin = 40;
  FreeCellHighScore = 50;
  startAt(spadesLeft(0));
  FreeCell& f = t();
  EXPECT_FALSE(f.autoButton->isVisible());  // a resume never offers it
  play(grip({S, 13}));
  ASSERT_EQ(pile(4), std::vector<int>{idOf({S, 13})});  // the first empty column
  EXPECT_TRUE(f.autoButton->isVisible());
  EXPECT_EQ(f.autoButton->getTag(), 10);

  h.tap(autoButton());
  h.frames(1);
  EXPECT_EQ(f.autoButton->getTag(), 20);
  EXPECT_FALSE(f.touchListener->isEnabled());
  EXPECT_EQ(h.sounds().back(), "Setting_Btn_Sound.mp3");
  h.advance(0.31);  // the first step chooses the 10 ...
  EXPECT_EQ(f.autoCard, idOf({S, 10}));
  EXPECT_EQ(pile(1).size(), 1u);
  h.advance(0.2);  // ... and plays it 0.2 s later
  EXPECT_EQ(Collect_Card[4].size(), 10u);
  // The table takes no touch while it runs, and each step is one move with one snapshot.
  h.advance(0.3);
  EXPECT_FALSE(f.touchListener->isEnabled());
  for (int i = 0; i < 120 && !f.winPopupOpen(); ++i) h.frame();
  ASSERT_TRUE(f.winPopupOpen());
  EXPECT_EQ(f.moves, 5);
  expectHistoryInStep();
  for (size_t i = 2; i < VFreeCellUserData.size(); ++i) EXPECT_EQ(VFreeCellUserData[i].ScoreData.size(), 1u) << i;
  EXPECT_EQ(f.score, 30 + 3 * 29);  // the first step's point is not taken from 0
  EXPECT_EQ(WhichMoveStart, 5);
  EXPECT_EQ(Total_Coin, 50);
  EXPECT_EQ(FreeCellHighScore, 117);
  EXPECT_EQ(h.store().getInt("FreeCellHighScore"), 117);
  EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 0);
  // The save file goes at once and comes back as the template; no fresh table follows.
  EXPECT_FALSE(h.writableFileExists("FreeCellInfo.plist"));
  EXPECT_TRUE(f.keyboardListener->isEnabled());
  h.advance(0.35);
  EXPECT_TRUE(shown<Loading_Screen>());  // the ad break
  ASSERT_EQ(waitFor<FreeCell>(15), &f);
  h.advance(0.6);
  EXPECT_EQ(count("Winnig_Soound.mp3"), 1);
  EXPECT_TRUE(h.writableFileExists("FreeCellInfo.plist"));
  EXPECT_EQ(shown<FreeCell>(), &f);

  // The popup's button leads home and keeps the deal mode at 2.
  FreeCellPlay = 1;
  h.advance(0.5);
  h.tap(kWinButton);
  EXPECT_TRUE(waitFor<Main_Scrren>(2));
  EXPECT_EQ(FreeCellPlay, 2);
  EXPECT_EQ(h.store().getInt("FreeCellPlay"), 2);
  EXPECT_FALSE(h.logged("image not found"));
}

TEST_F(FreeCellWin, TheBackKeyInTheFrameOfAnAutoCompleteWinGoesHomeWithTheWinPaid) {
  expectTheBackKeyInTheFrameOfTheWinGoesHome(
      [this] {
        startAt(spadesLeft(0));
        play(grip({S, 13}));
        h.tap(autoButton());
      },
      &FreeCell::createScene);
}

TEST_F(FreeCellWin, ThePlayersOwnLastCardWinsTheSameWay) {
  Position p;
  for (int s = C; s <= H; ++s) p.foundations[s] = upTo(s, 13);
  p.foundations[4] = upTo(S, 12);
  p.columns[5] = {{S, 13}};
  startAt(p);
  h.tap(grip({S, 13}));
  h.advance(0.06);
  EXPECT_FALSE(t().winPopupOpen());
  h.advance(0.03);  // 0.07 s after the card started
  EXPECT_TRUE(t().winPopupOpen());
  EXPECT_EQ(VFreeCellUserData.size(), 2u);
  EXPECT_EQ(WhichMoveStart, 1);
}

TEST_F(FreeCellWin, AStepThatFindsNothingEndsAutoComplete) {
  startAt(spadesLeft(0));
  FreeCell& f = t();
  play(grip({S, 13}));
  ASSERT_TRUE(f.autoButton->isVisible());
  play(hud(6));  // the King back under... over the 10: the offer stays
  ASSERT_EQ(pile(1).size(), 2u);
  EXPECT_TRUE(f.autoButton->isVisible());
  h.tap(autoButton());
  h.advance(0.5);
  EXPECT_EQ(f.moves, 0);
  EXPECT_FALSE(f.autoButton->isVisible());
  EXPECT_TRUE(f.touchListener->isEnabled());
  play(grip({S, 13}));  // the table plays on, and offers it again
  EXPECT_EQ(f.moves, 1);
  EXPECT_TRUE(f.autoButton->isVisible());
  EXPECT_EQ(f.autoButton->getTag(), 10);
}

}  // namespace

namespace {

TEST_F(FreeCellWin, TheBackKeyAndTheHomeButtonLeaveThroughTheAdBreak) {
  startPlaying();
  h.back();  // before 8.2 s the back key is not armed
  EXPECT_FALSE(BackBtnTap);
  h.advance(1.0);
  play(grip(pile(1).back()));
  h.back();
  EXPECT_TRUE(BackBtnTap);
  EXPECT_TRUE(shown<Loading_Screen>());
  ASSERT_TRUE(waitFor<Main_Scrren>(15));
  EXPECT_EQ(app::readTotalmoves(app::Game::FreeCell), 1);  // the ad break saved the move
  EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 1);

  freshCore();
  BackBtnTap = false;
  startPlaying();
  h.tap(hud(1));
  EXPECT_EQ(h.sounds().back(), "Setting_Btn_Sound.mp3");
  EXPECT_TRUE(BackBtnTap);
  EXPECT_TRUE(shown<Loading_Screen>());
}

TEST_F(FreeCellWin, ANewFaceThemeShowsOnEveryCard) {
  startPlaying();
  Theame_Card[1] = 4;
  t().ThemeChange();
  for (int id = 0; id < 52; ++id) {
    const CardDataType& c = t().card(id);
    EXPECT_EQ(t().cardSprites[static_cast<size_t>(id)]->describeTexture(),
              "Play_Card_4_" + std::to_string(c._suit) + "_" + std::to_string(c._value) + ".png");
  }
}

}  // namespace
