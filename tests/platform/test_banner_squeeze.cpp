// Banners over the banner sequence, and the squeeze that frees the strip beneath the scenes.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/key_value_store.h"
#include "tests/support/platform_fixture.h"

namespace {

using testing_support::PlatformFixture;
using Names = std::vector<std::string>;

// Checks which provider's banner is put up and how the scenes shrink to make room for it. A banner
// height, from AdMob or from a host callback, becomes the ratio 1 - height / 2000 on the harness's
// 2000-high screen, so 100 gives 0.95. The ratio is stored as "AdScaleRatio" and applied to the
// running scene's vertical scale over one second; scene changes pass it on to the scene that comes
// in. Reports take effect in the next h.frame(), so a test runs a frame after each report before
// it looks at the result.
class Banners : public PlatformFixture {
 public:
  float stored() { return h.store().getFloat("AdScaleRatio"); }
  float runningScale() { return h.runningScene()->getScaleY(); }
  // Where the scene's top edge lands on the screen.
  float topEdge(engine::Scene* s) {
    return s->convertToWorldSpace({s->getContentSize().width / 2, s->getContentSize().height}).y;
  }
};

TEST_F(Banners, AnAdMobBannerSqueezesTheSceneOverOneSecondWithItsTopEdgeFixed) {
  admob->setAvailable("home", true);
  admob->bannerHeight = 100;
  // Measured before the squeeze, as the reference for the two later checks that the top edge has
  // not moved.
  const float top = topEdge(scene.get());
  startAds();
  EXPECT_TRUE(calls.contains("admob show home"));
  EXPECT_TRUE(calls.contains("host startAppBannerUnLoad"));
  EXPECT_TRUE(calls.contains("host appLovinBannerUnLoad"));
  // The stored ratio has its final value at once, while the scene is still on its way there.
  EXPECT_FLOAT_EQ(stored(), 0.95f);
  EXPECT_EQ(ads().bannerShown, 1);
  EXPECT_TRUE(h.logged("Call Reset Scale Retio 1.000000"));
  EXPECT_TRUE(h.logged("Call Reset Scale Retio 0.950000 = 1"));
  h.advance(0.5);
  // Halfway through the second, half of the 0.05 is gone: 1 - 0.025 = 0.975. The tolerance allows
  // for the frame steps.
  EXPECT_NEAR(runningScale(), 0.975f, 0.002f);
  EXPECT_NEAR(topEdge(scene.get()), top, 0.01f);
  h.advance(0.6);
  EXPECT_FLOAT_EQ(runningScale(), 0.95f);
  EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
  EXPECT_NEAR(topEdge(scene.get()), top, 0.01f);
}

TEST_F(Banners, TheWalkWaitsForAdMobThenMovesOnThroughTheHostsBanners) {
  // Each row gives the networks' answers and the banner calls they must cause. AdMob is asked
  // first and the walk waits for its answer; a failure moves it on to AppLovin and then to
  // StartApp, and a failure after the last one does nothing more.
  struct Row {
    const char* name;
    std::function<void(Banners&)> answers;
    Names banners;  // the banner calls after the start's own "admob cache home", in order
    float ratio;
    bool stillWaiting = false;
  };
  const Row rows[] = {
      {"AdMob loads later",
       [](Banners& f) {
         f.admob->bannerHeight = 200;
         f.admob->received("home");
       },
       {"admob cache home", "admob show home", "host startAppBannerUnLoad", "host appLovinBannerUnLoad"}, 0.9f},
      {"AdMob fails, AppLovin shows",
       [](Banners& f) {
         f.admob->failed("home");
         // The failure has to be handled first, because it is what makes the walk load AppLovin's
         // banner; only then does the host report a height.
         f.h.frame();
         host_callbacks::resetviewscale(100);
       },
       {"admob cache home", "host appLovinBannerLoad"}, 0.95f},
      {"AdMob and AppLovin fail, StartApp shows",
       [](Banners& f) {
         f.admob->failed("home");
         f.h.frame();
         host_callbacks::failedToLoadBanner();
         f.h.frame();
         host_callbacks::resetviewscale(140);
       },
       {"admob cache home", "host appLovinBannerLoad", "host startAppBannerLoad"}, 0.93f},
      {"everything fails: no banner this run",
       [](Banners& f) {
         f.admob->failed("home");
         f.h.frame();
         host_callbacks::failedToLoadBanner();
         f.h.frame();
         host_callbacks::failedToLoadBanner();
         f.h.frame();
         host_callbacks::failedToLoadBanner();  // nothing is left to try
       },
       {"admob cache home", "host appLovinBannerLoad", "host startAppBannerLoad"}, 1.0f},
      {"an answer for another placement is not the banner's",
       [](Banners& f) {
         f.admob->received("gameover");
         f.admob->failed("rewarded");
       },
       {"admob cache home"}, 1.0f, true},
  };
  for (const Row& row : rows) {
    AdNetwork::destroyInstance();
    // The store outlives the instance, so the ratio left by the previous row would otherwise carry
    // over into this one.
    h.store().setFloat("AdScaleRatio", 1.0f);
    startAds();
    row.answers(*this);
    h.frame();
    Names got;
    // After the start's own caching of the three placements.
    const auto& all = calls.entries();
    // The start caches gameover, home and rewarded in that order, so what follows the rewarded
    // line belongs to the banner walk, including its own second "admob cache home".
    auto after = std::find(all.begin(), all.end(), "admob cache rewarded");
    ASSERT_NE(after, all.end());
    for (const auto& e : std::vector<std::string>(after + 1, all.end())) {
      // "Banner" picks out the host's calls, and " home" with its leading space the AdMob calls
      // for that placement.
      if (e.find("Banner") != std::string::npos || e.find(" home") != std::string::npos) got.push_back(e);
    }
    EXPECT_EQ(got, row.banners) << row.name;
    EXPECT_FLOAT_EQ(stored(), row.ratio) << row.name;
    EXPECT_EQ(ads().admobBannerRequested, row.stillWaiting) << row.name;
    // Without this, the search for "admob cache rewarded" in the next row would stop at this row's
    // line.
    calls.clear();
  }
}

TEST_F(Banners, TheWalkEndsAtUnityAndWithoutTheIdentitiesSkipsAdMobAndAppLovin) {
  h.store().setInt("bannerAdSequence_counter", 2);
  // Unity has no banner to offer and ends the walk instead of passing it on, so StartApp behind it
  // is not reached.
  h.store().setString("bannerAdSequence_1", "UNITY");
  h.store().setString("bannerAdSequence_2", "STARTAPP");
  startAds();
  EXPECT_FALSE(calls.contains("host startAppBannerLoad"));

  AdNetwork::destroyInstance();
  h.store().setInt("bannerAdSequence_counter", 0);  // the defaults again
  calls.clear();
  reportIdentity("org.other", "wrong");
  ads().initAdPlugins();
  ads().loadAdPlugins();
  EXPECT_EQ(calls.with("host "), (Names{"host startAppBannerLoad"}));
  EXPECT_FALSE(calls.contains("admob cache home"));
}

TEST_F(Banners, SceneChangesHandTheSqueezeOn) {
  startAds();  // AdMob has no banner yet: it waits
  // A height reported by the host counts even though AdMob has not answered yet: 1 - 100 / 2000 =
  // 0.95.
  host_callbacks::resetviewscale(100);
  h.frame();
  h.advance(1.1);
  ASSERT_FLOAT_EQ(runningScale(), 0.95f);

  auto& director = engine::Director::instance();
  auto adBreak = engine::Scene::create();
  director.pushScene(adBreak);
  h.frame();
  // A pushed scene has the full squeeze after one frame, without the one-second movement, and the
  // covered scene keeps its own.
  EXPECT_FLOAT_EQ(adBreak->getScaleY(), 0.95f);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.95f);

  // The banner goes while the table is covered: the covered scene keeps its scale until popped.
  host_callbacks::resetviewscale1();
  h.frame();
  h.advance(1.1);
  EXPECT_FLOAT_EQ(adBreak->getScaleY(), 1.0f);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.95f);
  director.popScene();
  h.frame();
  EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
  EXPECT_FLOAT_EQ(adBreak->getScaleY(), 1.0f);

  // Squeezed again: a replace squeezes the incoming scene and frees the outgoing one.
  host_callbacks::resetviewscale(140);
  h.frame();
  h.advance(1.1);
  auto home = engine::Scene::create();
  director.replaceScene(home, 0.5f);
  h.frame();
  // The height of 140 gives 1 - 0.07 = 0.93.
  EXPECT_FLOAT_EQ(home->getScaleY(), 0.93f);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
  auto help = engine::Scene::create();
  director.pushScene(help);
  h.frame();
  director.popScene();
  h.frame();
  EXPECT_FLOAT_EQ(home->getScaleY(), 0.93f);
  EXPECT_FLOAT_EQ(help->getScaleY(), 1.0f);
}

TEST_F(Banners, UnderTheAdMobBannerHostReportsOnlyTakeTheHostBannersDown) {
  admob->setAvailable("home", true);
  admob->bannerHeight = 100;
  startAds();
  calls.clear();
  // From a host banner, 150 would give a ratio of 0.925. With the AdMob banner up, the report only
  // makes the host banners unload, and the ratio stays at AdMob's 0.95.
  host_callbacks::resetviewscale(150);
  h.frame();
  EXPECT_EQ(calls.entries(), (Names{"host startAppBannerUnLoad", "host appLovinBannerUnLoad"}));
  EXPECT_FLOAT_EQ(stored(), 0.95f);
  calls.clear();
  host_callbacks::resetviewscale1();  // 1.0 is not below 0.99
  h.frame();
  EXPECT_TRUE(calls.entries().empty());
  EXPECT_FLOAT_EQ(stored(), 0.95f);
}

TEST_F(Banners, ImpossibleHeightsAreIgnoredAndTheSameRatioOnlyLogs) {
  startAds();
  // The last two would give ratios of 0 and -1.5, which would flatten the scene or turn it upside
  // down. NaN needs a check of its own kind, since every ordered comparison with it is false.
  const float heights[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f,
                           2000.0f, 5000.0f};
  for (float height : heights) {
    host_callbacks::resetviewscale(height);
    h.frame();
    EXPECT_FLOAT_EQ(stored(), 1.0f) << height;
  }
  EXPECT_TRUE(h.logged("banner height -1.000000 on a screen 2000.000000 high ignored"));
  host_callbacks::resetviewscale(0);  // ratio 1, as stored: nothing changes
  h.frame();
  EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);

  host_callbacks::resetviewscale(100);
  h.frame();
  host_callbacks::resetviewscale(100);
  h.frame();
  // The second report gives the ratio that is already stored, so the one action still running is
  // that of the first.
  EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
}

TEST_F(Banners, ANewSqueezeReplacesOneStillRunning) {
  startAds();
  host_callbacks::resetviewscale(100);
  h.frame();
  h.advance(0.5);
  host_callbacks::resetviewscale(200);
  h.frame();
  // The first squeeze is only halfway when the second begins. Were both left running, they would
  // set the same scale to different values, so the old one has to be gone.
  EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
  h.advance(1.1);
  EXPECT_FLOAT_EQ(runningScale(), 0.9f);
}

}  // namespace
