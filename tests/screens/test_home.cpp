// The home screen: the visit counter and the rate request, its buttons, and the back key.
#include <gtest/gtest.h>

#include "app/games.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "platform/platform_settings.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "tests/screens/screens_fixture.h"

namespace {

using engine::Director;

// The two page links are in place before a test builds its screen, and TearDown puts default
// settings back, so the links don't carry over into later tests.
class Home : public screens_testing::ScreensTest {
 protected:
  static constexpr const char* kDeveloperPage = "https://apps.kardovane.example/developer";
  static constexpr const char* kSocialPage = "https://social.kardovane.example/kardovane";
  void SetUp() override {
    platform::Settings s;
    s.developerPageLink = kDeveloperPage;
    s.socialPageLink = kSocialPage;
    platform::setSettings(s);
  }
  void TearDown() override { platform::setSettings({}); }
  Main_Scrren* home() { return layer<Main_Scrren>(); }
  // A home screen shown and ready for touches.
  Main_Scrren* openHome() {
    h.startScene(Main_Scrren::createScene());
    // Touches are still refused 3.5 s after the screen starts, as a test below shows, so a shorter
    // wait would make taps fail for reasons unrelated to the test.
    h.advance(3.7);
    return home();
  }
};

// Six visits are made in one run. The calls recorded by the platform pile up across visits, so
// each visit is judged by how much the count grows, not by its total.
TEST_F(Home, EveryThirdVisitAsksForTheRatePopupAfterAMoment) {
  std::vector<int> askedOn;
  h.startScene(Main_Scrren::createScene());
  for (int visit = 1; visit <= 6; ++visit) {
    // The first visit comes from startScene. Later ones replace the running screen and run a frame
    // before the clock is read, so that times are measured from the new screen.
    if (visit > 1) {
      Director::instance().replaceScene(Main_Scrren::createScene());
      h.frame();
    }
    double shown = now();
    // Together the two waits bracket the expected moment: nothing is counted up to 0.65 s, and a
    // request at 0.7 s falls before 0.75 s.
    h.advance(0.65);
    // On visit 6 this is already 1 from visit 3, so only a rise to 2 marks the visit as one that
    // asked.
    int before = platform.count("showReviewPopUp");
    h.advance(0.1);
    if (platform.count("showReviewPopUp") > before) {
      askedOn.push_back(visit);
      EXPECT_NEAR(platform.calls.back().atSeconds - shown, 0.7, 1.0 / 30);
    }
  }
  EXPECT_EQ(askedOn, (std::vector<int>{3, 6}));
  EXPECT_EQ(platform.promptCounter, 5);
}

// WinBool and the stored count are given values that differ from the expected outcome, so the
// checks show that building the screen clears the one and reads the other from the store.
TEST_F(Home, SetUpTakesUpTheDailyCountsAndStartsTheMusic) {
  WinBool = true;
  h.store().setInt("rewardRember", 2);
  isMusicOn = false;
  h.startScene(Main_Scrren::createScene());
  EXPECT_FALSE(WinBool);
  EXPECT_EQ(rewardRember, 2);
  EXPECT_EQ(h.audio().music(), "bg_music.mp3");
  // With music off the track is still started, only at volume 0.
  EXPECT_EQ(h.audio().musicVolume(), 0);
  EXPECT_TRUE(h.findByTexture("mainscreen_Sound_off.png"));
}

TEST_F(Home, TouchesDoNothingForTheFirstSecondsAndWhileTheRatePopupIsUp) {
  h.startScene(Main_Scrren::createScene());
  h.advance(3.5);
  tapOn(home()->gameButton(1));
  // At 3.8 s the opening lock is over, since openHome's taps work after 3.7 s. Only this flag can
  // hold back the second tap.
  isReviewRunning = true;
  h.advance(0.3);
  tapOn(home()->gameButton(1));
  // A game button changes screens some 0.2 to 0.3 s after its press, so a whole second is given
  // for a wrongly accepted tap to show itself.
  h.advance(1);
  EXPECT_TRUE(home());
  EXPECT_FALSE(LevelScreenTap);
  EXPECT_TRUE(h.sounds().empty());
}

// Each game button with its save file's "IsFirstTime": "0", "1", or no file at all.
struct GameCase {
  int game;
  const char* isFirstTime;  // null: no save file
  // Expected DataLoadbool after the press. Only the exact text "1" gives true; "0", "junk" and a
  // missing file all give false.
  bool loads;
};

class HomeGames : public Home, public ::testing::WithParamInterface<GameCase> {};

// The press itself sets level_int, LevelScreenTap and DataLoadbool, the same globals that the
// loading screen's tests set by hand to choose its role. They are checked before any time is
// advanced, because the screen change comes later.
TEST_P(HomeGames, AGameButtonSetsTheHandshakeAndOpensTheLoadingScreenOnce) {
  const GameCase& c = GetParam();
  // The result is dereferenced, so each row must name a level that has a game; the rows use 1 to
  // 5.
  app::Game game = *app::gameForLevel(c.game);
  if (c.isFirstTime) {
    ASSERT_TRUE(app::writeGameString(game, "IsFirstTime", c.isFirstTime));
  }
  Main_Scrren* screen = openHome();
  tapOn(screen->gameButton(c.game));
  EXPECT_EQ(level_int, c.game);
  EXPECT_TRUE(LevelScreenTap);
  EXPECT_EQ(DataLoadbool, c.loads);
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"Level_Btn.mp3"});
  // A second press, on another game, is not taken.
  tapOn(screen->gameButton(c.game == 1 ? 2 : 1));
  EXPECT_EQ(level_int, c.game);

  // The change starts between 0.2 and 0.3 s after the press, and its transition is over by 0.9 s.
  // A stack depth of 1 then shows that the home screen was replaced, not kept underneath.
  h.advance(0.2);
  EXPECT_TRUE(home());
  h.advance(0.1);
  EXPECT_TRUE(Director::instance().isInTransition());
  EXPECT_TRUE(layer<Loading_Screen>());
  h.advance(0.6);
  EXPECT_FALSE(Director::instance().isInTransition());
  EXPECT_EQ(h.stackDepth(), 1u);
  // Still one sound, so the refused second press did not click either.
  EXPECT_EQ(h.sounds().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Games, HomeGames,
                         ::testing::Values(GameCase{1, "1", true}, GameCase{2, "0", false}, GameCase{3, nullptr, false},
                                           GameCase{4, "1", true}, GameCase{5, "junk", false}, GameCase{5, "1", true}));

TEST_F(Home, TheMoreButtonOpensTheDeveloperPageOnceAfterItsSecondRequest) {
  // Is_Samsung is true by default in these tests and puts this button below the screen edge, so it
  // is cleared before the screen is built.
  Is_Samsung = false;
  Main_Scrren* screen = openHome();
  double tapped = now();
  tapOn(screen->moreButton());
  EXPECT_EQ(level_int, 10);
  // The page must open between 1.1 and 1.25 s after the press.
  h.advance(1.1);
  EXPECT_TRUE(h.links().empty());
  h.advance(0.15);
  EXPECT_EQ(h.links(), std::vector<std::string>{kDeveloperPage});
  EXPECT_NEAR(now() - tapped, 1.2, 0.1);
  // Two more seconds give a repeated request time to open the page again.
  h.advance(2);
  EXPECT_EQ(h.links().size(), 1u);
  EXPECT_TRUE(home());
}

TEST_F(Home, TheRateButtonAsksTheStorePageAndTheSocialButtonOpensAtOnce) {
  Is_Samsung = false;
  Main_Scrren* screen = openHome();
  tapOn(screen->rateButton());
  EXPECT_EQ(level_int, 20);
  // The request is due between 0.45 and 0.55 s after the press. The social button further down
  // needs no such wait: its link is checked right after the tap.
  h.advance(0.45);
  EXPECT_EQ(platform.count("giveRate"), 0);
  h.advance(0.1);
  EXPECT_EQ(platform.count("giveRate"), 1);
  h.advance(0.5);  // touches back 1 s after the press
  tapOn(screen->socialButton());
  EXPECT_EQ(h.links(), std::vector<std::string>{kSocialPage});
  EXPECT_EQ(h.sounds(), (std::vector<std::string>{"Btn_Sound.mp3", "Btn_Sound.mp3"}));
}

TEST_F(Home, APageThatIsNotHttpsIsNeverOpened) {
  platform::Settings s;
  s.socialPageLink = "javascript:alert(1)";
  // This replaces the fixture's links and has to come before openHome. The link is present but has
  // another scheme, and the log still words it as not set.
  platform::setSettings(s);
  Main_Scrren* screen = openHome();
  tapOn(screen->socialButton());
  EXPECT_TRUE(h.links().empty());
  EXPECT_TRUE(h.logged("social page is not set"));
}

TEST_F(Home, WithTheStoreVariantMoreAndRateStayOutOfReach) {
  // The test relies on the default value and stops here if that changes, since the positions below
  // would then mean nothing. A negative y lies under the bottom edge, where no touch lands.
  ASSERT_TRUE(Is_Samsung);
  Main_Scrren* screen = openHome();
  EXPECT_LT(screen->moreButton()->getPositionY(), 0);
  EXPECT_LT(screen->rateButton()->getPositionY(), 0);
  EXPECT_GT(screen->soundButton()->getPositionY(), 0);
  EXPECT_GT(screen->socialButton()->getPositionY(), 0);
}

// One button drives both settings, in the globals and in the store, so all four values are
// checked.
TEST_F(Home, TheSoundButtonFlipsMusicAndEffectsAfterItsClick) {
  Main_Scrren* screen = openHome();
  tapOn(screen->soundButton());
  EXPECT_FALSE(isMusicOn);
  EXPECT_FALSE(isSoundOn);
  EXPECT_FALSE(h.store().getBool("isMusicOn"));
  EXPECT_FALSE(h.store().getBool("isSoundOn"));
  EXPECT_EQ(screen->soundButton()->describeTexture(), "mainscreen_Sound_off.png");
  // The click is played while effects are still audible.
  const auto& records = h.audio().records();
  // Each record keeps the volume at which its effect was played, while effectsVolume() gives the
  // present one. Comparing the two shows that the click came before the muting.
  auto click = std::find_if(records.begin(), records.end(), [](const auto& r) {
    return r.event == engine::RecordingAudio::Event::PlayEffect && r.file == "Btn_Sound.mp3";
  });
  ASSERT_NE(click, records.end());
  EXPECT_GT(click->volume, 0);
  EXPECT_EQ(h.audio().effectsVolume(), 0);

  h.advance(0.3);
  tapOn(screen->soundButton());  // still blocked (0.4 s)
  EXPECT_FALSE(isMusicOn);
  // This tap comes 0.5 s after the first. It is accepted, so the refused one at 0.3 s did not
  // start the 0.4 s block afresh; that would have lasted until 0.7 s.
  h.advance(0.2);
  tapOn(screen->soundButton());
  EXPECT_TRUE(isMusicOn);
  EXPECT_TRUE(isSoundOn);
  EXPECT_EQ(screen->soundButton()->describeTexture(), "mainscreen_Sound.png");
}

TEST_F(Home, TheBackKeyClosesTheRatePopupOrAsksForTheExitDialogThenRestsASecond) {
  openHome();
  h.back();
  EXPECT_EQ(platform.names(), std::vector<std::string>{"showExitDialog"});
  h.advance(0.5);
  h.back();
  EXPECT_EQ(platform.count("showExitDialog"), 1);
  // Now 1.1 s after the first press, so the rest is over. With the popup flag set, the same key
  // asks for the popup's removal and the dialog count stays at 1.
  h.advance(0.6);
  isReviewRunning = true;
  h.back();
  EXPECT_EQ(platform.count("Remove_ReviewPopUP"), 1);
  EXPECT_EQ(platform.count("showExitDialog"), 1);
  h.keyRelease(5);  // another key
  // The rest after the last back press has to run out first. Otherwise the other key could be
  // ignored because of the rest and not because of its code.
  h.advance(1.1);
  h.keyRelease(5);
  h.frame();
  EXPECT_EQ(platform.calls.size(), 2u);
}

}  // namespace
