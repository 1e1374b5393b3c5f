// Going to the background and coming back; the music and sound switches; the native entry.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/solitaire_app.h"
#include "engine/director.h"
#include "engine/log.h"
#include "tests/app/app_fixture.h"
#include "tests/app/sample_snapshots.h"

namespace {

using app::Game;

// Drives the application's background and foreground entry points and its switches, and checks
// what they leave in the save files, the key-value store and the audio volumes. The tests that
// need a running application call `launch` first, then set the globals by hand to stand for a
// state of play. Those globals are shared by the whole process, so the base fixture resets them
// before and after each test. The native entry is tested apart, in a child process.
class Lifecycle : public app_testing::CoreTest {
 protected:
  // A fatal assertion returns only from the function it stands in, so after a failed launch the
  // test's body still goes on.
  void launch() {
    ASSERT_TRUE(h.startApp([] { return std::make_unique<SolitaireApp>(); }));
  }
  // The cast holds only after `launch`, whose factory makes a `SolitaireApp`.
  SolitaireApp& theApp() { return *static_cast<SolitaireApp*>(h.app()); }
};

// The three flags are copied into `IsDataStore`, `LevelScreenTap` and `WinBool`; `saves` is the
// expected outcome.
struct BackgroundCase {
  const char* name;
  bool loadingScreenAtWork;
  bool openingAGame;
  bool winPending;
  bool saves;
};
// GoogleTest finds this by argument-dependent lookup and shows the name in its messages.
void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class GoingToTheBackground : public Lifecycle, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(GoingToTheBackground, SavesTheChosenGameUnlessAGameIsOpeningOrAWinIsPending) {
  launch();
  level_int = static_cast<int>(Game::Spider);  // whatever scene runs
  VSpiderUserData.load(samples::history<SpiderUserData>(4));
  timeCouter = 61;
  IsDataStore = GetParam().loadingScreenAtWork;
  LevelScreenTap = GetParam().openingAGame;
  WinBool = GetParam().winPending;
  theApp().applicationDidEnterBackground();

  // The frame loop stops and both volumes go to 0 in every case, whether or not a save is written.
  EXPECT_FALSE(engine::Director::instance().isAnimating());
  EXPECT_EQ(h.audio().musicVolume(), 0.0f);
  EXPECT_EQ(h.audio().effectsVolume(), 0.0f);
  // The stored count is one less than the history's length: 4 snapshots give 3 moves, since the
  // first is the deal itself.
  EXPECT_EQ(app::readTotalmoves(Game::Spider), GetParam().saves ? 3 : 0);
  EXPECT_EQ(app::readTimeCouter(Game::Spider), GetParam().saves ? 61 : 0);
}

// A save is expected exactly when no game is opening and no win is pending. The loading screen
// being at work does not decide it: "adBreak" saves, "adBreakAfterAWin" does not.
INSTANTIATE_TEST_SUITE_P(Flags, GoingToTheBackground,
                         ::testing::Values(BackgroundCase{"nothingPending", false, false, false, true},
                                           BackgroundCase{"loadingScreenOpensAGame", true, true, false, false},
                                           // The program may end before the ad break's own save.
                                           BackgroundCase{"adBreak", true, false, false, true},
                                           BackgroundCase{"adBreakAfterAWin", true, false, true, false},
                                           BackgroundCase{"winPending", false, false, true, false}),
                         [](const ::testing::TestParamInfo<BackgroundCase>& param) { return std::string(param.param.name); });

TEST_F(Lifecycle, ABackgroundTripFromTheHomeScreenKeepsAResumableGamesCounters) {
  launch();
  store().setInt("GameBackground_Klondike", 1);
  level_int = static_cast<int>(Game::Klondike);
  VKlondikeUserData.load(samples::history<KlondikeUserData>(6));
  timeCouter = 300;
  LoopMove = 4;
  // Writes 300 seconds, 4 and 5 moves to the file before the globals are reset, so that the trip
  // below has something to lose.
  SolitaireApp::InsertDataToPlist();

  // A new run: the home screen shows, nothing has been loaded yet.
  app::resetGlobals();
  store().setInt("GameBackground_Klondike", 1);
  // The globals are at their start values here; a save made from them would replace the stored
  // counters.
  theApp().applicationDidEnterBackground();
  theApp().applicationWillEnterForeground();
  EXPECT_EQ(app::readTimeCouter(Game::Klondike), 300);
  EXPECT_EQ(app::readLoopMove(Game::Klondike), 4);
  EXPECT_EQ(app::readTotalmoves(Game::Klondike), 5);
}

struct Switches {
  bool music, sound;
  float musicAfter, effectsAfter;
};
void PrintTo(const Switches& c, std::ostream* os) { *os << "music " << c.music << " sound " << c.sound; }

class ComingBack : public Lifecycle, public ::testing::WithParamInterface<Switches> {};

// The return restores both volumes from the music switch alone.
TEST_P(ComingBack, RestartsTheLoopAndRestoresTheVolumesByTheMusicSwitch) {
  launch();
  SolitaireApp::setMusicStatus(GetParam().music ? 1 : 0);
  SolitaireApp::setSoundStatus(GetParam().sound ? 1 : 0);
  theApp().applicationDidEnterBackground();
  // Set after the trip to the background, so the check below shows that the return itself clears
  // it.
  IsDataStore = true;
  theApp().applicationWillEnterForeground();
  EXPECT_FALSE(IsDataStore);
  EXPECT_TRUE(engine::Director::instance().isAnimating());
  EXPECT_EQ(h.audio().musicVolume(), GetParam().musicAfter);
  // These are not the switches' own volumes: effects return at 1 where the sound switch sets 0.5,
  // and music at 0.5 where its switch sets 0.6.
  EXPECT_EQ(h.audio().effectsVolume(), GetParam().effectsAfter);
}

// The middle two cases tell the switches apart: with music on and sound off effects return at 1,
// with music off and sound on they stay at 0.
INSTANTIATE_TEST_SUITE_P(Switches, ComingBack,
                         ::testing::Values(Switches{true, true, 0.5f, 1.0f}, Switches{true, false, 0.5f, 1.0f},
                                           Switches{false, true, 0.0f, 0.0f}, Switches{false, false, 0.0f, 0.0f}));

TEST_F(Lifecycle, TheSwitchesStoreTheirKeyAndSetTheirVolume) {
  SolitaireApp::setMusicStatus(0);
  // A conversion to int would cut 0.25 to 0 and read as off.
  SolitaireApp::setSoundStatus(0.25f);  // anything but 0 is on
  EXPECT_FALSE(isMusicOn);
  EXPECT_FALSE(store().getBool("isMusicOn"));
  // Shows that "off" is written as a value, not expressed by a missing key.
  EXPECT_TRUE(store().contents().contains("isMusicOn"));
  EXPECT_EQ(h.audio().musicVolume(), 0.0f);
  EXPECT_TRUE(isSoundOn);
  EXPECT_TRUE(store().getBool("isSoundOn"));
  EXPECT_EQ(h.audio().effectsVolume(), 0.5f);
  SolitaireApp::setMusicStatus(1);
  EXPECT_EQ(h.audio().musicVolume(), 0.6f);

  SolitaireApp app;
  engine::SurfaceAttributes s = app.surfaceAttributes();
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((std::vector<int>{s.red, s.green, s.blue, s.alpha, s.depth, s.stencil}), (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

// The child reports through its exit code alone, 0 when all conditions hold. Two log lines are
// expected, one for each call; `first` is only tested for null, because its object is gone by
// then.
TEST(NativeEntry, LogsUnderTheMainTagAndKeepsOneApplication) {
  // In a child process: the object it makes lives until the process ends.
  EXPECT_EXIT(
      {
        std::vector<std::string> lines;
        engine::setLogSink([&lines](std::string_view tag, std::string_view line) {
          // Copies both views into a string, so the lines stay valid after the sink returns.
          lines.push_back(std::string(tag) + ":" + std::string(line));
        });
        appNativeInit();
        engine::Application* first = engine::Application::getInstance();
        appNativeInit();  // the first object goes before the second is made
        bool ok = first && engine::Application::getInstance() && lines.size() == 2 && lines[0] == "main:appNativeInit" &&
                  dynamic_cast<SolitaireApp*>(engine::Application::getInstance());
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
