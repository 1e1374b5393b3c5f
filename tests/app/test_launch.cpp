// The launch: the design fit, the first-launch defaults, the save-file templates, the cool-downs
// and the first scene.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/solitaire_app.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/plist.h"
#include "tests/app/app_fixture.h"
#include "tests/engine/service_fixtures.h"

namespace {

using app::Game;
using testing_support::Harness;

// Handed to startApp as a function, so the application is built during the start, after a test has
// prepared the store and the scene factories. The unique_ptr passes ownership to the caller.
std::unique_ptr<engine::Application> makeApp() { return std::make_unique<SolitaireApp>(); }

// ---- the fit of the design space to the window

struct Fit {
  const char* name;
  // The frame size given to the harness. The fields below it are what the launch must work out
  // from that size.
  engine::Size window;
  engine::Size visible;
  // The offsets are half of what the visible area has beyond 640 x 1136: (852 - 640) / 2 = 106 for
  // the tablet. The background scale is the larger of the two ratios to the design size, there 852
  // / 640 = 1.33125, so the background covers the whole visible area.
  float offsetX, offsetY, backgroundScale, longScreenDiff;
  bool pad;
};
// googletest finds this overload by argument-dependent lookup and prints the case's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const Fit& c, std::ostream* os) { *os << c.name; }

// Derives from FreshCore and not CoreTest because the harness needs the window size of the case,
// so the test body builds it.
class LaunchFit : public app_testing::FreshCore, public ::testing::WithParamInterface<Fit> {};

TEST_P(LaunchFit, VisibleAreaAndLayoutValues) {
  const Fit& c = GetParam();
  Harness h({.frameSize = c.window});
  // Shows that the layout globals start unset, so the 640 x 1136 checked further down must have
  // come from the launch.
  EXPECT_EQ(screenSize, engine::Size(0, 0));
  ASSERT_TRUE(h.startApp(makeApp));

  EXPECT_NEAR(ViewResolutionSize.width, c.visible.width, 0.01);
  EXPECT_NEAR(ViewResolutionSize.height, c.visible.height, 0.01);
  EXPECT_NEAR(GameLayerPositionX, c.offsetX, 0.01);
  EXPECT_NEAR(GameLayerPositionY, c.offsetY, 0.01);
  // Needs a tighter tolerance than the sizes: with 0.01, a scale of 1 would pass for the expected
  // 1.00157.
  EXPECT_NEAR(BackgroundScale, c.backgroundScale, 0.00001);
  EXPECT_EQ(LongdeviceScaleYDiff, c.longScreenDiff);
  EXPECT_EQ(isPad, c.pad);
  EXPECT_EQ(isiPhoneX, !c.pad);
  EXPECT_EQ(screenSize, engine::Size(640, 1136));
  // The engine shows exactly that area.
  engine::View& view = engine::Director::instance().getView();
  EXPECT_NEAR(view.getVisibleSize().width, c.visible.width, 0.01);
  EXPECT_NEAR(view.getVisibleSize().height, c.visible.height, 0.01);
  EXPECT_EQ(view.getResolutionPolicy(), c.pad ? engine::ResolutionPolicy::FixedHeight : engine::ResolutionPolicy::FixedWidth);
  EXPECT_EQ(view.getContentScaleFactor(), 1.0f);
  EXPECT_NEAR(engine::Director::instance().getAnimationInterval(), 1.0 / 60, 1e-6);
}

// Phones keep the design width and let the height grow: 1080 / 640 = 1.6875, and 1920 / 1.6875 =
// 1137.78. The tablet keeps the height: 2048 / 1136 is about 1.803, and 1536 / 1.803 gives 852. A
// window with a zero side has no usable ratio, so the last two rows expect the plain design size.
INSTANTIATE_TEST_SUITE_P(
    Windows, LaunchFit,
    ::testing::Values(Fit{"phone1080x1920", {1080, 1920}, {640, 1137.78f}, 0, 0.89f, 1.00157f, 0, false},
                      Fit{"long1080x2340", {1080, 2340}, {640, 1386.67f}, 0, 125.33f, 1.22066f, 25, false},
                      Fit{"tablet1536x2048", {1536, 2048}, {852, 1136}, 106, 0, 1.33125f, 0, true},
                      Fit{"designShape640x1136", {640, 1136}, {640, 1136}, 0, 0, 1, 0, false},
                      Fit{"minimised0x0", {0, 0}, {640, 1136}, 0, 0, 1, 0, false},
                      Fit{"noHeight800x0", {800, 0}, {640, 1136}, 0, 0, 1, 0, false}),
    [](const ::testing::TestParamInfo<Fit>& param) { return std::string(param.param.name); });

// ---- settings written at launch

// The game run twice on one device: the settings file and the writable folder outlive a run.
class Device : public ::testing::Test {
 protected:
  // One run: a new process that launches and, with `during`, does something before it ends.
  void run(const std::function<void(Harness&)>& during = nullptr) {
    // Resetting before and after the run leaves the disk as the one thing a later run can learn
    // from, as with a real restart.
    app_testing::freshCore();
    Harness h;
    // Points the harness at the device's own folder and settings file. Both lines must come before
    // startApp, since the launch already reads the settings and copies the save templates.
    engine::FileUtils::instance().setWritablePath(disk.path());
    h.store().open(disk.file("settings.plist"));
    ASSERT_TRUE(h.startApp(makeApp));
    if (during) during(h);
    app_testing::freshCore();
  }
  // Belongs to the fixture and not to run, so it is shared by all runs of one test and new for the
  // next test.
  engine::testing::ScratchFolder disk;
};

// The first run checks the complete set of defaults and then changes some of them; the second run
// launches on the same files and must find the changes, except for values that a launch resets or
// corrects.
TEST_F(Device, FirstLaunchWritesTheDefaultsAndALaterOneKeepsWhatChanged) {
  run([](Harness& h) {
    std::map<std::string, bool> bools{{"isGameLaunchFirstTime", true}, {"isMusicOn", true}, {"isSoundOn", true},
                                      {"isSpinEnable", true}};
    for (int tab = 1; tab <= 3; ++tab) {
      // Even items start as true and odd ones as false, in each of the three tabs: 30 keys in all.
      for (int item = 1; item <= 10; ++item) bools["Theame_Card_" + std::to_string(tab) + "_" + std::to_string(item)] = item % 2 == 0;
    }
    std::map<std::string, int> ints{{"isReviewCancle", 0}, {"Total_spin", 0}, {"GameBackground_Klondike", 0},
                                    {"GameBackground_freecell", 0}, {"GameBackground_pyramid", 0},
                                    {"Theame_Card_int_1", 1}, {"Theame_Card_int_2", 1}, {"Theame_Card_int_3", 1},
                                    {"Total_Coin", 100}, {"KlondikePlay", 1}, {"SpiderPlay", 1}, {"FreeCellPlay", 2},
                                    {"PyramidPlay", 1}, {"TripeaksPlay", 1}, {"MagicTotal", 0},
                                    {"KlondikeHighScore", 0}, {"SpiderHighScore", 0}, {"FreeCellHighScore", 0},
                                    {"PyramidHighScore", 0}, {"TripeaksHighScore", 0},
                                    {"avalableNoOfChanceToViewVideo", 7}, {"avalableNoOfChanceToViewVideoForSpin", 7}};
    // Comparing the size also catches a key the lists do not know: 34 booleans, 22 integers and
    // one float make 57. A new default therefore has to be added here too.
    EXPECT_EQ(h.store().contents().size(), bools.size() + ints.size() + 1);  // + "AdScaleRatio"
    for (const auto& [key, value] : bools) {
      // The presence check comes first because reading false or 0 would not prove that the key was
      // written.
      ASSERT_TRUE(h.store().contents().contains(key)) << key;
      EXPECT_EQ(h.store().getBool(key), value) << key;
    }
    for (const auto& [key, value] : ints) {
      ASSERT_TRUE(h.store().contents().contains(key)) << key;
      EXPECT_EQ(h.store().getInt(key), value) << key;
    }
    EXPECT_EQ(h.store().getFloat("AdScaleRatio"), 1.0f);
    // ... and the mirrors of this run.
    EXPECT_EQ(Total_Coin, 100);
    EXPECT_EQ(FreeCellPlay, 2);
    // Slots 1 to 3 mirror Theame_Card_int_1 to Theame_Card_int_3; slots 0 and 4 keep their start
    // value 0.
    EXPECT_EQ((std::vector<int>(Theame_Card, Theame_Card + 5)), (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(avalableNoOfChanceToViewVideo, 7);
    EXPECT_TRUE(isSpinEnable);

    h.store().setInt("Total_Coin", 55);
    h.store().setBool("Theame_Card_1_2", false);
    h.store().setInt("Theame_Card_int_1", 2);
    h.store().setInt("KlondikeHighScore", 840);
    h.store().setFloat("AdScaleRatio", 0.9f);
    h.store().setInt("MagicTotal", -3);  // only a damaged store holds a negative count
    // The next run opens the file afresh, so the changes have to be on the disk before this one
    // ends.
    h.store().flush();
  });
  run([](Harness& h) {
    // The stored -3 is raised to 0 when the launch reads it.
    EXPECT_EQ(MagicTotal, 0);
    EXPECT_EQ(Total_Coin, 55);
    EXPECT_EQ(Theame_Card[1], 2);
    EXPECT_EQ(KlondikeHighScore, 840);
    EXPECT_FALSE(h.store().getBool("Theame_Card_1_2"));
    EXPECT_EQ(h.store().getFloat("AdScaleRatio"), 1.0f);  // the squeeze of a run is forgotten
  });
}

// A launch counts as the first for as long as isGameLaunchFirstTime is absent, whatever other keys
// exist. The checks reach for late defaults, such as the last theme item, to show that the whole
// set was written.
TEST_F(Device, AFirstLaunchCutShortIsCompletedByTheNextOne) {
  // The process died after the first defaults: the marker is not there yet.
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  store.open(disk.file("settings.plist"));
  store.setBool("isMusicOn", true);
  store.setInt("isReviewCancle", 0);
  store.flush();
  run([](Harness& h) {
    EXPECT_TRUE(h.store().getBool("isGameLaunchFirstTime"));
    EXPECT_EQ(Total_Coin, 100);
    EXPECT_TRUE(h.store().getBool("Theame_Card_3_10"));
    EXPECT_EQ(h.store().getInt("avalableNoOfChanceToViewVideoForSpin"), 7);
  });
}

// Takes two runs per value: the first stores it after its own launch, and the second shows what
// the next launch makes of it. A 2 turns into 0, while 1 and 0 stay as they are.
TEST_F(Device, ARatingPostponedForLaterIsAskedAgainAndARefusalStays) {
  for (int stored : {2, 1, 0}) {
    run([stored](Harness& h) {
      h.store().setInt("isReviewCancle", stored);
      h.store().flush();
    });
    run([stored](Harness& h) { EXPECT_EQ(h.store().getInt("isReviewCancle"), stored == 2 ? 0 : stored); });
  }
}

// The first launch must leave an existing Klondike save byte for byte and fill in the other four.
// Then one file is deleted, and the second launch must restore that one without touching the
// Pyramid save.
TEST_F(Device, TemplatesAreCopiedOnlyWhereASaveIsMissing) {
  const std::string ownSave = engine::plist::serialize(
      engine::plist::Dict({{"Klondike", engine::plist::Value::dict(engine::plist::Dict({{"IsFirstTime", engine::plist::Value::string("1")}}))}}));
  engine::FileUtils::writeFileAtomic(disk.file("KlondikeInfo.plist"), ownSave);
  run();
  EXPECT_EQ(engine::FileUtils::readFile(disk.file("KlondikeInfo.plist")), ownSave);
  for (Game g : app::kAllGames) {
    if (g == Game::Klondike) continue;
    const std::string name(app::gameInfo(g).fileName);
    ASSERT_TRUE(engine::FileUtils::isFileExist(disk.file(name))) << name;
    // Compares parsed content, so a copy that differs from the template in formatting alone would
    // still pass.
    EXPECT_EQ(engine::plist::readFile(disk.file(name)), engine::plist::readFile(std::string(KARDOVANE_RESOURCE_DIR) + "/" + name));
  }

  engine::FileUtils::removeFile(disk.file("SpiderInfo.plist"));
  const auto pyramid = engine::FileUtils::readFile(disk.file("PyramidInfo.plist"));
  run();
  EXPECT_TRUE(engine::FileUtils::isFileExist(disk.file("SpiderInfo.plist")));
  EXPECT_EQ(engine::FileUtils::readFile(disk.file("PyramidInfo.plist")), pyramid);
}

// With no template to copy, each save becomes a root holding one empty dictionary under the game's
// name. This is a plain TEST without a fixture, so it resets the core itself at both ends.
TEST(LaunchWithoutResources, AMissingTemplateGivesAnEmptyGame) {
  app_testing::freshCore();
  Harness h({.fixtureResources = true});
  ASSERT_TRUE(h.startApp(makeApp));
  for (Game g : app::kAllGames) {
    engine::plist::Dict root = engine::plist::readFile(app::savePath(g));
    ASSERT_NE(root.dict(app::gameInfo(g).name), nullptr);
    EXPECT_TRUE(root.dict(app::gameInfo(g).name)->empty());
    EXPECT_EQ(root.size(), 1u);
  }
  EXPECT_TRUE(h.logged("the template TripeaksInfo.plist is missing"));
  app_testing::freshCore();
}

// ---- the cool-downs that ran out while the game was closed

struct CoolDown {
  const char* name;
  // Keys left out of this map are never stored, which is how a case drops the duration. In the
  // same way timesAfter checks just the keys it names.
  std::map<std::string, std::string> times;  // timer keys, as stored
  int chances;
  bool spinEnabled;
  // After the launch:
  std::map<std::string, std::string> timesAfter;
  int chancesAfter;
  bool spinEnabledAfter;
  bool spinTimerRunning;
};
void PrintTo(const CoolDown& c, std::ostream* os) { *os << c.name; }

class LaunchCoolDown : public app_testing::CoreTest, public ::testing::WithParamInterface<CoolDown> {};

constexpr int64_t kNow = Harness::kDefaultClockMs;
// Gives a time in milliseconds relative to the harness's default clock, as text: at(-1) has just
// passed, at(1) is still to come.
std::string at(int64_t offset) { return std::to_string(kNow + offset); }

TEST_P(LaunchCoolDown, ExpiredTimersAreStoppedAndTheirCountsRestored) {
  const CoolDown& c = GetParam();
  // Without this marker the launch would take itself for a first one and write its defaults over
  // the values of the case.
  store().setBool("isGameLaunchFirstTime", true);
  store().setInt("avalableNoOfChanceToViewVideo", c.chances);
  store().setBool("isSpinEnable", c.spinEnabled);
  for (const auto& [key, value] : c.times) store().setString(key, value);
  ASSERT_TRUE(h.startApp(makeApp));

  for (const auto& [key, value] : c.timesAfter) EXPECT_EQ(store().getString(key), value) << key;
  EXPECT_EQ(avalableNoOfChanceToViewVideo, c.chancesAfter);
  EXPECT_EQ(store().getInt("avalableNoOfChanceToViewVideo"), c.chancesAfter);
  // Checks both directions: the line is logged when the count was refilled and must be missing
  // when it was not.
  EXPECT_EQ(h.logged("Video Chance : 7"), c.chancesAfter != c.chances);
  EXPECT_EQ(isSpinEnable, c.spinEnabledAfter);
  EXPECT_EQ(store().getBool("isSpinEnable"), c.spinEnabledAfter);
  EXPECT_EQ(isSpinTimerStart, c.spinTimerRunning);
}

const std::map<std::string, std::string> kRewardDue{{"nextRewardAdSeconds", "18000000"}, {"nextRewardAdTime", at(-1)}};
const std::map<std::string, std::string> kRewardStopped{{"nextRewardAdSeconds", "0"}, {"nextRewardAdTime", "0"}};
// The deadline equals the current time, so this pins the boundary: due now counts as expired,
// while at(1) in spinPending is still running.
const std::map<std::string, std::string> kSpinDue{{"nextSpinSeconds", "86400000"}, {"nextSpinTime", at(0)}};
const std::map<std::string, std::string> kSpinStopped{{"nextSpinSeconds", "0"}, {"nextSpinTime", "0"}};

// A reward timer is cleared when the count is 0, a duration is stored and the time has passed; the
// cases with one chance left or no duration drop one condition and expect nothing to change. The
// twenty-digit negative time lies below the 64-bit range and must still count as past. A due spin
// timer is left alone when spinning is already enabled.
INSTANTIATE_TEST_SUITE_P(
    Timers, LaunchCoolDown,
    ::testing::Values(
        CoolDown{"rewardExpired", kRewardDue, 0, true, kRewardStopped, 7, true, false},
        CoolDown{"rewardPending", {{"nextRewardAdSeconds", "18000000"}, {"nextRewardAdTime", at(60000)}}, 0, true,
                 {{"nextRewardAdTime", at(60000)}}, 0, true, false},
        CoolDown{"rewardExpiredWithChancesLeft", kRewardDue, 1, true, kRewardDue, 1, true, false},
        CoolDown{"rewardWithoutDuration", {{"nextRewardAdTime", at(-1)}}, 0, true, {{"nextRewardAdTime", at(-1)}}, 0, true, false},
        CoolDown{"rewardPastTheRangeOfTime", {{"nextRewardAdSeconds", "1"}, {"nextRewardAdTime", "-99999999999999999999"}}, 0,
                 true, kRewardStopped, 7, true, false},
        CoolDown{"spinPending", {{"nextSpinSeconds", "86400000"}, {"nextSpinTime", at(1)}}, 3, false,
                 {{"nextSpinTime", at(1)}}, 3, false, true},
        CoolDown{"spinExpired", kSpinDue, 3, false, kSpinStopped, 3, true, false},
        CoolDown{"spinAlreadyEnabled", kSpinDue, 3, true, kSpinDue, 3, true, false}),
    [](const ::testing::TestParamInfo<CoolDown>& param) { return std::string(param.param.name); });

// ---- the first scene and the switches

class LaunchTest : public app_testing::CoreTest {};

// A launch with no factory registered must still leave a running scene, an empty one, and say so
// in the log.
TEST_F(LaunchTest, RunsTheRegisteredFirstSceneOrAnEmptyOne) {
  ASSERT_TRUE(h.startApp(makeApp));
  ASSERT_NE(h.runningScene(), nullptr);
  EXPECT_TRUE(h.runningScene()->getChildren().empty());
  EXPECT_TRUE(h.logged("no first scene registered"));
}

// The factory has to be registered before startApp, which asks for the first scene. Finding the
// named child shows that this very scene is running.
TEST_F(LaunchTest, RunsTheFirstSceneTheScreensRegistered) {
  app::setFirstSceneFactory([] {
    auto scene = engine::Scene::create();
    auto splash = engine::Node::create();
    splash->setName("splash");
    scene->addChild(splash);
    return scene;
  });
  ASSERT_TRUE(h.startApp(makeApp));
  EXPECT_TRUE(h.findByName("splash"));
}

// Works without a launch, as the registry stands on its own. Level 3 must return the very scene
// its factory gave; an unregistered level gives an empty scene and a log line, never null.
TEST_F(LaunchTest, GameScenesComeFromTheirFactoriesByLevel) {
  auto table = engine::Scene::create();
  app::setGameSceneFactory(3, [table] { return table; });
  EXPECT_EQ(app::createGameScene(3), table);
  auto none = app::createGameScene(4);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->getChildren().empty());
  EXPECT_TRUE(h.logged("no game scene for level 4"));
}

// The first-launch marker keeps the defaults from switching the music on again. With opposite
// values, the test also shows that each switch acts on its own volume.
TEST_F(LaunchTest, StoredSwitchesSetTheVolumes) {
  store().setBool("isGameLaunchFirstTime", true);
  store().setBool("isMusicOn", false);
  store().setBool("isSoundOn", true);
  ASSERT_TRUE(h.startApp(makeApp));
  EXPECT_FALSE(isMusicOn);
  EXPECT_TRUE(isSoundOn);
  EXPECT_EQ(h.audio().musicVolume(), 0.0f);
  EXPECT_EQ(h.audio().effectsVolume(), 0.5f);
}

}  // namespace
