// The desktop stand-in plays the networks' part: a banner that squeezes the scene, an
// interstitial and a reward video that are closed by hand and reported as a real host would, and
// that hold the game in the background while they cover it.

#include <gtest/gtest.h>

#include <tuple>

#include "app/games.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "engine/director.h"
#include "games/klondike/klondike.h"
#include "host/desktop/make_application.h"
#include "host/desktop/standin.h"
#include "platform/ad_network.h"
#include "platform/platform_settings.h"
#include "screens/daily_reward.h"
#include "screens/main_scrren.h"
#include "tests/support/fresh_application.h"
#include "tests/support/harness.h"
#include "tests/support/table_fixture.h"

namespace {

using Layer = desktop::StandInScreen::Layer;

platform::Settings standInSettings() {
  platform::Settings s;
  s.packageIdentifier = "org.kardovane.desktop";
  s.appLovinSdkKey = std::string(86, 'k');
  s.hostClassPath = "org/kardovane/desktop/HostActivity";
  return s;
}

engine::Rect visibleArea() {
  return {engine::Director::instance().getVisibleOrigin(), engine::Director::instance().getVisibleSize()};
}

engine::Vec2 centreOf(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }

class StandInAds : public ::testing::Test {
 public:
  StandInAds() {
    app::resetGlobals();
    const platform::Settings s = standInSettings();
    platform::setSettings(s);
    config = desktop::readStandInConfig({{"standin.ad_seconds", "2"}, {"standin.banner_height", "200"}}, s);
    CurscreenSize = {1000, 2000};
    h.store().setFloat("AdScaleRatio", 1.0f);
    h.startScene(engine::Scene::create());
    AdNetwork::destroyInstance();
  }
  ~StandInAds() override {
    AdNetwork::destroyInstance();
    if (standIn) standIn->uninstall();
    platform::setSettings({});
    app::resetGlobals();
  }
  void start() {
    standIn = std::make_unique<desktop::StandIn>(config, [this] { return hostNow; });
    standIn->install();
    AdNetwork::getInstance()->setPackageName();
    h.frame();
    AdNetwork::getInstance()->initAdPlugins();
    AdNetwork::getInstance()->loadAdPlugins();
  }
  void clickClose() {
    engine::Rect close = desktop::StandIn::closeButton(visibleArea());
    EXPECT_TRUE(standIn->click({close.origin.x + 5, close.origin.y + 5}));
    h.frame();
  }
  // The host's clock moves on and the stand-in has its pass.
  void hostPass(double seconds) {
    hostNow += seconds;
    standIn->update();
  }

  testing_support::Harness h;
  desktop::StandInConfig config;
  std::unique_ptr<desktop::StandIn> standIn;
  double hostNow = 0;
};

TEST_F(StandInAds, ABannerAnInterstitialAndARewardVideoAreShownAndCredited) {
  start();
  h.advance(1.0);  // AdMob loads its banner
  EXPECT_TRUE(standIn->screen().banner.shown);
  EXPECT_EQ(standIn->screen().banner.network, "AdMob");
  h.advance(1.1);
  EXPECT_FLOAT_EQ(h.runningScene()->getScaleY(), 0.9f);

  AdNetwork* ads = AdNetwork::getInstance();
  ads->showFullAd();
  ASSERT_TRUE(standIn->screen().shows(Layer::FullAd));
  EXPECT_EQ(standIn->screen().fullAd.placement, "gameover");
  // The countdown runs on the host's clock: the engine's frames do not end it.
  h.advance(2.1);
  hostPass(1.0);
  EXPECT_DOUBLE_EQ(standIn->screen().fullAd.secondsLeft, 1.0);
  hostPass(1.1);
  EXPECT_DOUBLE_EQ(standIn->screen().fullAd.secondsLeft, 0.0);
  clickClose();
  EXPECT_FALSE(standIn->screen().shows(Layer::FullAd));
  EXPECT_EQ(ads->lastFullAdTime, ads->nowTime);

  h.advance(1.0);  // "rewarded" was cached at start and after nothing else
  ads->showRewardAd();
  ASSERT_TRUE(standIn->screen().shows(Layer::FullAd));
  EXPECT_TRUE(standIn->screen().fullAd.reward);
  hostPass(1.9);
  clickClose();  // closed before the countdown ran out: not watched
  EXPECT_FALSE(standIn->screen().shows(Layer::FullAd));
  EXPECT_EQ(ads->rewardResult, 2);  // closed early

  h.advance(1.0);
  ads->showRewardAd();
  hostPass(2.1);
  clickClose();
  EXPECT_EQ(ads->rewardResult, 1);
}

TEST_F(StandInAds, WhenEveryNetworkFailsTheHostBannersAndTheMessageBoxShow) {
  for (const char* key : {"admob.banner", "admob.reward", "unity.reward", "applovin.reward", "startapp.reward"}) {
    config.fills[key] = desktop::Fill::NoFill;
  }
  config.fills["applovin.banner"] = desktop::Fill::Fail;
  start();
  h.advance(2.0);
  EXPECT_TRUE(standIn->screen().banner.shown);
  EXPECT_EQ(standIn->screen().banner.network, "StartApp");
  AdNetwork::getInstance()->showRewardAd();
  EXPECT_EQ(AdNetwork::getInstance()->rewardResult, 2);
  EXPECT_TRUE(standIn->screen().shows(Layer::Message));
  EXPECT_EQ(standIn->screen().messageTitle, "No Ads To Display");
  EXPECT_TRUE(standIn->isModal());
}

// A Klondike table under a full-window ad: the application goes to the background (its frames
// stop, it saves), the table's clock and its decaying score stand still while the ad counts down
// on the host's clock, and both go on once the ad is closed; the game is back in the foreground
// before the ad's outcome reaches it.
class CoveredTable : public ::testing::Test {
 protected:
  CoveredTable() {
    testing_support::freshApplication();
    platform::setSettings(standInSettings());
  }
  ~CoveredTable() override {
    if (standIn) standIn->uninstall();
    testing_support::freshApplication();
    testing_support::dropScreenFactories();
    platform::setSettings({});
  }
  void hostPass(double seconds) {
    hostNow += seconds;
    standIn->update();
  }
  void clickClose() {
    ASSERT_TRUE(standIn->click(centreOf(desktop::StandIn::closeButton(visibleArea()))));
  }

  testing_support::Harness h;
  std::unique_ptr<desktop::StandIn> standIn;
  double hostNow = 0;
};

TEST_F(CoveredTable, TheClockAndTheScoreStandStillUnderAnAdAndGoOnAfterIt) {
  standIn = std::make_unique<desktop::StandIn>(
      desktop::readStandInConfig({{"standin.ad_seconds", "5"}}, platform::settings()), [this] { return hostNow; });
  standIn->install();
  ASSERT_TRUE(h.startApp(desktop::makeApplication));
  DailyReward* wheel = h.showingLayer<DailyReward>(12);
  ASSERT_TRUE(wheel);
  h.tap(testing_support::centreOf(wheel->backButton()));
  Main_Scrren* home = h.showingLayer<Main_Scrren>(3);
  ASSERT_TRUE(home);
  h.advance(3.7);
  h.tap(testing_support::centreOf(home->gameButton(static_cast<int>(app::Game::Klondike))));
  auto* table = h.showingLayer<Klondike>(25);
  ASSERT_TRUE(table);
  for (int i = 0; i < 20 * 60 && !table->clockRunning(); ++i) h.frame();
  ASSERT_TRUE(table->clockRunning());
  h.advance(12.0);
  ASSERT_LT(app::readTimeCouter(app::Game::Klondike), timeCouter) << "the file holds the deal's clock";
  table->score = 500;

  AdNetwork* ads = AdNetwork::getInstance();
  auto shown = [&] { return std::make_tuple(timeCouter, table->score, table->timeLabel->getString()); };
  for (bool reward : {false, true}) {
    SCOPED_TRACE(reward ? "a reward video" : "an interstitial");
    if (reward) {
      ads->showRewardAd();
    } else {
      ads->lastFullAdTime -= AD_SHOW_COUNTER;  // the spacing allows one now
      ads->showFullAd();
    }
    ASSERT_TRUE(standIn->screen().shows(Layer::FullAd));
    hostPass(0);  // between frames the ad's screen covers the game
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_EQ(h.audio().effectsVolume(), 0.0f);
    EXPECT_EQ(app::readTimeCouter(app::Game::Klondike), timeCouter) << "the background save";

    const auto before = shown();
    for (int i = 0; i < 11; ++i) {
      h.advance(0.5);
      hostPass(0.5);
    }
    EXPECT_EQ(shown(), before);
    EXPECT_DOUBLE_EQ(standIn->screen().fullAd.secondsLeft, 0.0);

    clickClose();
    EXPECT_TRUE(engine::Director::instance().isAnimating()) << "back in the foreground";
    const int outcomeAtClose = ads->rewardResult;
    h.frame();
    if (reward) {
      EXPECT_EQ(outcomeAtClose, 0) << "the outcome comes with the next frame";
      EXPECT_EQ(ads->rewardResult, 1);
    }
    h.advance(11.0);
    EXPECT_GE(timeCouter, std::get<0>(before) + 10);
    EXPECT_LT(table->score, std::get<1>(before));
  }
}

}  // namespace
