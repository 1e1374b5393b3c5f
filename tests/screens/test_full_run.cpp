// The application from its launch: splash, the day's wheel, home, a game opened, played, left
// through the ad break and resumed, with the scene stack holding one scene whenever a screen or
// a table shows.
#include <gtest/gtest.h>

#include "app/games.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "app/solitaire_app.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/layer.h"
#include "engine/plist.h"
#include "platform/ad_network.h"
#include "screens/daily_reward.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "screens/registration.h"
#include "screens/splash_screen.h"
#include "tests/app/sample_snapshots.h"
#include "tests/screens/screens_fixture.h"

namespace {

using engine::Director;

// A Klondike stand-in: a new deal records snapshot 0 and saves; every tap on the upper half is a
// move; a tap on the lower half is the home request.
class StandInKlondike : public engine::Layer {
 public:
  static engine::ScenePtr createScene() {
    auto scene = engine::Scene::create();
    auto layer = std::make_shared<StandInKlondike>();
    layer->setName("Klondike");
    scene->addChild(layer);
    if (VKlondikeUserData.empty()) {
      VKlondikeUserData.push_back(samples::snapshot<KlondikeUserData>(0));
      app::writeGameString(app::Game::Klondike, "IsFirstTime", "1");
      SolitaireApp::InsertDataToPlist();
    }
    auto listener = engine::TouchAllAtOnceListener::create();
    listener->onTouchesBegan = [](const engine::TouchList& t) {
      if (t.front().location.y > 568) {
        VKlondikeUserData.push_back(samples::snapshot<KlondikeUserData>(static_cast<int>(VKlondikeUserData.size())));
      } else {
        BackBtnTap = true;
        Director::instance().replaceScene(Loading_Screen::createScene());
      }
    };
    layer->addEventListener(listener);
    return scene;
  }
};

class FullRun : public screens_testing::ScreensTest {
 protected:
  FullRun() {
    screens::setPlatformCalls(nullptr);  // the real bridge, with no host
    AdNetwork::destroyInstance();
    screens::registerFirstScene();
    screens::registerBridgeOverlays();
    app::setGameSceneFactory(1, [] { return StandInKlondike::createScene(); });
  }
  ~FullRun() override { AdNetwork::destroyInstance(); }

  // Frames until a layer of type T shows, at most `seconds`.
  template <class T>
  T* waitFor(double seconds) {
    for (double end = now() + seconds; now() < end; h.frame()) {
      if (!Director::instance().isInTransition()) {
        if (T* t = layer<T>()) return t;
      }
    }
    return nullptr;
  }
  bool klondikeShows(double seconds) {
    for (double end = now() + seconds; now() < end; h.frame()) {
      if (!Director::instance().isInTransition() && h.findByName("Klondike")) return true;
    }
    return false;
  }
  int savedMoves() { return app::readTotalmoves(app::Game::Klondike); }
};

TEST_F(FullRun, FromTheLaunchThroughTheWheelToAResumedGameAndHome) {
  engine::Clock::instance().fixTime(screens_testing::dayMs(2026, 3, 5));
  ASSERT_TRUE(h.startApp([] { return std::make_unique<SolitaireApp>(); }));
  h.store().setInt("GameBackground_Klondike", 1);  // the table's resumable flag
  ASSERT_TRUE(layer<SplashScreen>());

  DailyReward* wheel = waitFor<DailyReward>(12);
  ASSERT_TRUE(wheel);
  tapOn(wheel->backButton());
  Main_Scrren* home = waitFor<Main_Scrren>(2);
  ASSERT_TRUE(home);
  EXPECT_EQ(h.stackDepth(), 1u);

  for (int trip = 1; trip <= 3; ++trip) {
    SCOPED_TRACE(trip);
    h.advance(3.7);
    tapOn(layer<Main_Scrren>()->gameButton(1));
    ASSERT_TRUE(waitFor<Loading_Screen>(1));
    ASSERT_TRUE(klondikeShows(22));
    EXPECT_EQ(h.stackDepth(), 1u);
    // The history resumed is the one saved on the previous trip.
    EXPECT_EQ(static_cast<int>(VKlondikeUserData.size()), trip == 1 ? 1 : 2 * (trip - 1) + 1);
    h.tap(320, 900);
    h.tap(320, 900);  // two moves
    h.tap(320, 200);  // home
    ASSERT_TRUE(waitFor<Loading_Screen>(1));
    ASSERT_TRUE(waitFor<Main_Scrren>(22));
    EXPECT_EQ(h.stackDepth(), 1u);
    EXPECT_EQ(savedMoves(), 2 * trip);
  }
}

// Counts the replacements of one file.
class ReplacementCounter : public engine::FileSeam {
 public:
  explicit ReplacementCounter(std::string path) : path_(std::move(path)) { engine::FileUtils::setSeam(this); }
  ~ReplacementCounter() override { engine::FileUtils::setSeam(nullptr); }
  void replaced(const std::string& path) override { count += path == path_; }
  int count = 0;

 private:
  std::string path_;
};

TEST_F(FullRun, AFirstLaunchToTheHomeScreenReplacesTheSettingsFileAHandfulOfTimes) {
  engine::Clock::instance().fixTime(screens_testing::dayMs(2026, 3, 5));
  const std::string settings = h.writablePath() + "settings.plist";
  ReplacementCounter writes(settings);
  h.store().open(settings);
  ASSERT_TRUE(h.startApp([] { return std::make_unique<SolitaireApp>(); }));
  EXPECT_EQ(writes.count, 2);  // the launch's settings (first-launch defaults and all), the splash's day
  DailyReward* wheel = waitFor<DailyReward>(12);
  ASSERT_TRUE(wheel);
  tapOn(wheel->backButton());
  ASSERT_TRUE(waitFor<Main_Scrren>(2));
  h.advance(2);
  EXPECT_LE(writes.count, 5) << writes.count;
  EXPECT_EQ(engine::plist::readFile(settings), h.store().contents());
}

TEST_F(FullRun, ASecondLaunchTheSameDayGoesStraightHome) {
  engine::Clock::instance().fixTime(screens_testing::dayMs(2026, 3, 5));
  ASSERT_TRUE(h.startApp([] { return std::make_unique<SolitaireApp>(); }));
  ASSERT_TRUE(waitFor<DailyReward>(12));
  Director::instance().replaceScene(SplashScreen::createScene());
  h.frame();
  EXPECT_TRUE(waitFor<Main_Scrren>(12));
}

}  // namespace
