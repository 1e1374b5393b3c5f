// The win popup on the Klondike table: what a win credits and stores, its ad break and the
// celebration after it, its button home, the taps and keys it ignores, the back key in the win's
// frame; and the home request.

#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

constexpr engine::Vec2 kWinButton{320, 260};

// Three suits complete, the spades up to the Queen; the King of spades alone in column 1.
Position oneCardLeft(int score) {
  Position p;
  for (int s = C; s <= H; ++s) p.foundations[s] = upTo(s, 13);
  p.foundations[4] = upTo(S, 12);
  p.columns[1] = {{{S, 13}, true}};
  p.score = score;
  return p;
}

class KlondikeWin : public KlondikeTable {
 protected:
  // The last card played with the clock held at `seconds`; the table stays beneath the ad break.
  Klondike& win(int score, int seconds = 75) {
    Total_Coin = 40;
    startAt(oneCardLeft(score));
    Klondike& t = k();
    t.stopClock();
    timeCouter = seconds;
    play(grip(numberOf({S, 13})));
    return t;
  }
};

TEST_F(KlondikeWin, AWinCreditsStoresAndShowsTheGame) {
  KlondikeHighScore = 15;
  KlondikePlay = 2;
  Klondike& t = win(10);
  ASSERT_TRUE(t.winPopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_TRUE(WinBool);
  EXPECT_TRUE(IsPageCHange);
  EXPECT_EQ(WhichMoveStart, 1);
  EXPECT_FALSE(t.clockRunning());
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 0);
  EXPECT_EQ(Total_Coin, 50);
  EXPECT_EQ(h.store().getInt("Total_Coin"), 50);
  EXPECT_EQ(KlondikeHighScore, 20);  // 10 before the move, 10 for it
  EXPECT_EQ(h.store().getInt("KlondikeHighScore"), 20);
  EXPECT_EQ(timeCouter, 74);
  engine::Node* panel = t.winPopup.popupLayer();
  EXPECT_TRUE(h.findByText("01:14", panel));
  EXPECT_TRUE(h.findByText("20", panel));  // the score, and the new high score
  EXPECT_TRUE(h.findByText("1", panel));   // the moves
  EXPECT_TRUE(h.findByText("10", panel));  // the reward
  EXPECT_EQ(t.winPopup.winParticles->getLocalZOrder(), 500);
  EXPECT_FALSE(t.winPopup.winParticles->isActive());
  // The ad break is already up (0.3 s of table time have passed); the table stands still under it.
  EXPECT_EQ(h.stackDepth(), 2u);
  EXPECT_TRUE(shown<Loading_Screen>());
  EXPECT_EQ(count("Winnig_Soound.mp3"), 0);
  EXPECT_EQ(t.winPopup.highScoreBadge->getScale(), 0.0f);
  EXPECT_TRUE(h.writableFileExists("KlondikeInfo.plist"));

  ASSERT_EQ(waitFor<Klondike>(15), &t);
  EXPECT_FALSE(IsPageCHange);
  h.advance(0.25);  // 0.5 s of table time: the restart chain's first step, the badge's jump
  EXPECT_FALSE(h.writableFileExists("KlondikeInfo.plist"));
  EXPECT_GT(t.winPopup.highScoreBadge->getScale(), 3.0f);  // jumped in at 3.5, settling
  EXPECT_EQ(count("Winnig_Soound.mp3"), 0);
  h.advance(0.3);
  EXPECT_EQ(count("Winnig_Soound.mp3"), 1);
  EXPECT_TRUE(t.winPopup.winParticles->isActive());
  h.advance(0.5);
  EXPECT_TRUE(h.writableFileExists("KlondikeInfo.plist"));  // the template again
  EXPECT_EQ(t.winPopup.highScoreBadge->getPosition(), engine::Vec2(320, 585));
  EXPECT_EQ(t.winPopup.highScoreBadge->getScale(), 1.0f);
  EXPECT_EQ(shown<Klondike>(), &t);  // no fresh table follows a win
  EXPECT_EQ(Total_Coin, 50);
}

TEST_F(KlondikeWin, AScoreThatOnlyEqualsTheHighScoreIsNotOne) {
  KlondikeHighScore = 10;
  Klondike& t = win(0);
  EXPECT_EQ(KlondikeHighScore, 10);
  EXPECT_EQ(h.store().getInt("KlondikeHighScore"), 0);  // never written
  ASSERT_EQ(waitFor<Klondike>(15), &t);
  h.advance(1.5);
  EXPECT_EQ(t.winPopup.highScoreBadge->getScale(), 0.0f);
}

TEST_F(KlondikeWin, OnlyItsButtonReactsAndItLeadsHome) {
  KlondikePlay = 2;
  Klondike* t = &win(0, 0);
  ASSERT_EQ(waitFor<Klondike>(15), t);
  EXPECT_EQ(timeCouter, 0);  // never below 0
  EXPECT_TRUE(h.findByText("00:00", t->winPopup.popupLayer()));
  h.advance(1);
  const engine::Vec2 homeButton = hud(1);
  const size_t sounds = h.sounds().size();
  h.tap(hud(4));
  h.tap(320, 568);
  h.back();
  EXPECT_EQ(h.sounds().size(), sounds);
  EXPECT_TRUE(t->winPopupOpen());
  EXPECT_FALSE(t->newGamePopupOpen());
  EXPECT_EQ(h.stackDepth(), 1u);

  // Called again, nothing more is paid or pushed.
  const int coins = Total_Coin;
  t->WinPopupCreate();
  h.advance(0.5);
  EXPECT_EQ(Total_Coin, coins);
  EXPECT_EQ(h.stackDepth(), 1u);

  h.tap(kWinButton);
  EXPECT_EQ(KlondikePlay, 1);
  EXPECT_EQ(h.store().getInt("KlondikePlay"), 1);
  EXPECT_EQ(h.sounds().back(), "Setting_Btn_Sound.mp3");
  h.advance(0.45);
  EXPECT_TRUE(t->winPopupOpen());
  h.advance(0.06);
  EXPECT_FALSE(t->winPopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_TRUE(engine::Director::instance().isInTransition());
  h.back();  // nothing reaches a scene during the fade
  h.tap(homeButton);
  EXPECT_FALSE(BackBtnTap);
  ASSERT_TRUE(waitFor<Main_Scrren>(1));
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_FALSE(WinBool);  // the home screen's set-up clears it
}

TEST_F(KlondikeWin, TheBackKeyInTheFrameOfTheWinGoesHomeWithTheWinPaid) {
  // The last card's tap, up to its release.
  expectTheBackKeyInTheFrameOfTheWinGoesHome(
      [this] {
        startAt(oneCardLeft(0));
        const engine::Vec2 king = grip(numberOf({S, 13}));
        h.touchDown(king.x, king.y);
        h.frame();
        h.touchUp(king.x, king.y);
      },
      &Klondike::createScene);
}

TEST_F(KlondikeWin, TheHomeRequestLeavesOnlyTheLoadingScreenThenHome) {
  startPlaying();
  play(stockPoint());
  h.back();
  EXPECT_TRUE(BackBtnTap);
  EXPECT_TRUE(shown<Loading_Screen>());  // at once, with no fade
  EXPECT_EQ(h.stackDepth(), 1u);
  ASSERT_TRUE(waitFor<Main_Scrren>(15));
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_EQ(app::readTotalmoves(app::Game::Klondike), 1);  // the ad break saved the move
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 1);
}

TEST_F(KlondikeWin, TheHomeButtonMakesTheSameRequestWithItsPress) {
  startPlaying();
  h.tap(hud(1));
  EXPECT_EQ(h.sounds().back(), "Setting_Btn_Sound.mp3");
  EXPECT_TRUE(BackBtnTap);
  EXPECT_TRUE(shown<Loading_Screen>());
  EXPECT_EQ(h.stackDepth(), 1u);
}

}  // namespace
