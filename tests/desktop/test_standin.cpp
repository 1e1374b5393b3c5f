// The desktop stand-in plays the networks' part: a banner that squeezes the scene, an
// interstitial and a reward video that are closed by hand and reported as a real host would.

#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/director.h"
#include "host/desktop/standin.h"
#include "platform/ad_network.h"
#include "platform/platform_settings.h"
#include "tests/support/harness.h"

namespace {

// Fixture that runs the ad code against a simulated host with short, known timings. The
// constructor prepares settings and config but installs nothing, so a test can still edit
// config.fills before it calls start(). From then on time moves only through the harness, and the
// tests read the result from standIn->screen() and from the AdNetwork singleton.
class StandInAds : public ::testing::Test {
 public:
  StandInAds() {
    app::resetGlobals();
    platform::Settings s;
    s.packageIdentifier = "org.kardovane.desktop";
    s.appLovinSdkKey = std::string(86, 'k');
    s.hostClassPath = "org/kardovane/desktop/HostActivity";
    platform::setSettings(s);
    // Two-second ads and a 200-unit banner on a 2000-unit-high screen; the waits and the scale
    // expected below follow from these.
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
    // The config is handed over here, so later changes to fills would come too late.
    standIn = std::make_unique<desktop::StandIn>(config);
    standIn->install();
    AdNetwork::getInstance()->setPackageName();
    h.frame();
    AdNetwork::getInstance()->initAdPlugins();
    AdNetwork::getInstance()->loadAdPlugins();
  }
  void clickClose() {
    const engine::Rect visible(engine::Director::instance().getVisibleOrigin(), engine::Director::instance().getVisibleSize());
    engine::Rect close = desktop::StandIn::closeButton(visible);
    // Aims 5 units inside the button's origin corner, as a click on the edge itself could miss.
    EXPECT_TRUE(standIn->click({close.origin.x + 5, close.origin.y + 5}));
    h.frame();
  }

  testing_support::Harness h;
  desktop::StandInConfig config;
  std::unique_ptr<desktop::StandIn> standIn;
};

TEST_F(StandInAds, ABannerAnInterstitialAndARewardVideoAreShownAndCredited) {
  start();
  h.advance(1.0);  // AdMob loads its banner
  EXPECT_TRUE(standIn->screen().banner.shown);
  EXPECT_EQ(standIn->screen().banner.network, "AdMob");
  h.advance(1.1);
  // The banner takes 200 of 2000 units, which leaves 1800 / 2000 = 0.9 for the scene.
  EXPECT_FLOAT_EQ(h.runningScene()->getScaleY(), 0.9f);

  AdNetwork* ads = AdNetwork::getInstance();
  ads->showFullAd();
  ASSERT_TRUE(standIn->screen().fullAd.shown);
  EXPECT_EQ(standIn->screen().fullAd.placement, "gameover");
  // Just past the two-second countdown, so this close counts as a finished ad.
  h.advance(2.1);
  clickClose();
  EXPECT_FALSE(standIn->screen().fullAd.shown);
  EXPECT_EQ(ads->lastFullAdTime, ads->nowTime);

  h.advance(1.0);  // "rewarded" was cached at start and after nothing else
  ads->showRewardAd();
  ASSERT_TRUE(standIn->screen().fullAd.shown);
  EXPECT_TRUE(standIn->screen().fullAd.reward);
  // No time has passed since the video opened, so the full two seconds are still left.
  clickClose();  // closed before the countdown ran out: not watched
  EXPECT_FALSE(standIn->screen().fullAd.shown);
  EXPECT_EQ(ads->rewardResult, 2);  // closed early

  h.advance(1.0);
  ads->showRewardAd();
  h.advance(2.1);
  clickClose();
  EXPECT_EQ(ads->rewardResult, 1);
}

TEST_F(StandInAds, WhenEveryNetworkFailsTheHostBannersAndTheMessageBoxShow) {
  // "startapp.banner" is left out on purpose: it is the one banner that can still fill, which the
  // StartApp check relies on.
  for (const char* key : {"admob.banner", "admob.reward", "unity.reward", "applovin.reward", "startapp.reward"}) {
    config.fills[key] = desktop::Fill::NoFill;
  }
  config.fills["applovin.banner"] = desktop::Fill::Fail;
  start();
  h.advance(2.0);
  EXPECT_TRUE(standIn->screen().banner.shown);
  EXPECT_EQ(standIn->screen().banner.network, "StartApp");
  AdNetwork::getInstance()->showRewardAd();
  // Read straight after the call with no frame between, so the failure must be reported
  // synchronously, with the same code as an early close.
  EXPECT_EQ(AdNetwork::getInstance()->rewardResult, 2);
  EXPECT_TRUE(standIn->screen().message);
  EXPECT_EQ(standIn->screen().messageTitle, "No Ads To Display");
  EXPECT_TRUE(standIn->isModal());
}

}  // namespace
