// The splash screen: the daily reset, the progress bar and its two ways out.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/key_value_store.h"
#include "engine/label.h"
#include "screens/daily_reward.h"
#include "screens/loading_art.h"
#include "screens/main_scrren.h"
#include "screens/splash_screen.h"
#include "tests/screens/screens_fixture.h"

namespace {

using screens_testing::dayMs;

class Splash : public screens_testing::ScreensTest {
 protected:
  engine::KeyValueStore& store() { return h.store(); }
  // One launch on the given day, run until the splash has gone.
  void launchOn(int64_t ms) {
    // The day is fixed before the screen is built, because the daily reset works from this clock.
    engine::Clock::instance().fixTime(ms);
    stepsOf(3);
    h.startScene(SplashScreen::createScene());
    // In steps of 3 % the bar is full at 4.3 s and the screen leaves 0.5 s later, so 6 s reaches
    // the next screen.
    h.advance(6);
  }
};

TEST_F(Splash, FirstLaunchOfTheDayResetsTheDailyStateAndOpensTheWheel) {
  // Both values differ from what the reset writes, so the checks below can tell that it ran.
  store().setInt("rewardRember", 0);
  store().setInt("rewardDaily", 1);
  launchOn(dayMs(2026, 3, 5));

  // The key joins years since 1900, the month counted from 0 and the day: 5 March 2026 gives 126,
  // 2 and 5. The values under it hold a mark, the day, the month counted from 1 and the year.
  EXPECT_EQ(store().getInt("Last_Date_12625_0"), 1);
  EXPECT_EQ(store().getInt("Last_Date_12625_1"), 5);
  EXPECT_EQ(store().getInt("Last_Date_12625_2"), 3);
  EXPECT_EQ(store().getInt("Last_Date_12625_3"), 126);
  EXPECT_EQ(store().getInt("Start_Day"), 1);
  EXPECT_EQ(store().getInt("Prv_Day"), 1);  // set on the way to the wheel
  EXPECT_EQ(store().getInt("rewardRember"), 2);
  EXPECT_EQ(store().getInt("rewardDaily"), 0);
  EXPECT_TRUE(layer<DailyReward>());
}

// Each row: days launched in turn; whether the last launch reset the daily state and where it went.
struct DayCase {
  const char* name;
  std::vector<int64_t> earlierDays;
  bool killedDuringEarlierSplash;  // the earlier launch ended before its exit
  int64_t lastDay;
  bool resets;
  bool wheel;
};

void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class SplashDays : public Splash, public ::testing::WithParamInterface<DayCase> {};

TEST_P(SplashDays, TheDayIsResetOnceAndTheWheelShownOnce) {
  const DayCase& c = GetParam();
  for (int64_t day : c.earlierDays) {
    if (c.killedDuringEarlierSplash) {
      engine::Clock::instance().fixTime(day);
      // Runs the reset alone, as if the launch ended before the exit. The date is then recorded
      // but the wheel has not been shown, so the next launch must show it without resetting again.
      SplashScreen::dailyReset(engine::Clock::instance().localTime());
    } else {
      launchOn(day);
    }
  }
  // Marks that tell whether the reset ran again.
  store().setInt("rewardRember", 7);
  store().setInt("rewardDaily", 1);
  launchOn(c.lastDay);

  // A reset overwrites the marks with 2 and 0; without one, 7 and 1 remain.
  EXPECT_EQ(store().getInt("rewardRember"), c.resets ? 2 : 7);
  EXPECT_EQ(store().getInt("rewardDaily"), c.resets ? 0 : 1);
  EXPECT_EQ(layer<DailyReward>() != nullptr, c.wheel);
  EXPECT_EQ(layer<Main_Scrren>() != nullptr, !c.wheel);
  EXPECT_EQ(store().getInt("Prv_Day"), 1);
}

// Both colliding dates give the digits 126, 1, 11 and 126, 11, 1, which read the same once joined.
// Only the day and month stored under the key tell them apart, so the December launch must still
// count as a new day.
INSTANTIATE_TEST_SUITE_P(
    Launches, SplashDays,
    ::testing::Values(
        DayCase{"first_ever", {}, false, dayMs(2026, 3, 5), true, true},
        DayCase{"second_launch_same_day", {dayMs(2026, 3, 5)}, false, dayMs(2026, 3, 5), false, false},
        DayCase{"after_a_kill_during_the_first_splash", {dayMs(2026, 3, 5)}, true, dayMs(2026, 3, 5), false, true},
        DayCase{"next_day", {dayMs(2026, 3, 5)}, false, dayMs(2026, 3, 6), true, true},
        // 11 February and 1 December 2026 share "Last_Date_126111_*".
        DayCase{"colliding_dates", {dayMs(2026, 2, 11)}, false, dayMs(2026, 12, 1), true, true},
        DayCase{"colliding_date_seen_itself", {dayMs(2026, 2, 11), dayMs(2026, 12, 1)}, false, dayMs(2026, 12, 1),
                false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Steps of 1 % fill the bar in 100 ticks, steps of 3 % in 34; the screen leaves 0.5 s later.
struct ExitCase {
  int stepPercent;
  // The first tick comes at 1 s and the others follow every 0.1 s: 1 + 99 x 0.1 = 10.9 for 100
  // ticks, 1 + 33 x 0.1 = 4.3 for 34.
  double fullAt;
};

class SplashExit : public Splash, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(SplashExit, LeavesHalfASecondAfterTheBarIsFull) {
  const ExitCase& c = GetParam();
  engine::Clock::instance().fixTime(dayMs(2026, 3, 5));
  // The stored state says that this day has been seen and its wheel shown, so the way out leads to
  // the home screen.
  store().setInt("Start_Day", 1);
  store().setInt("Prv_Day", 1);
  store().setInt("Last_Date_12625_0", 1);
  store().setInt("Last_Date_12625_1", 5);
  store().setInt("Last_Date_12625_2", 3);
  store().setInt("Last_Date_12625_3", 126);
  stepsOf(c.stepPercent);
  h.startScene(SplashScreen::createScene());
  auto* splash = layer<SplashScreen>();
  ASSERT_TRUE(splash);

  h.advance(c.fullAt - 0.05);
  EXPECT_LT(splash->art().progressPercent, 100);
  h.advance(0.1);
  // With steps of 3 %, 34 ticks add up to 102, so this also checks that the bar stops at 100.
  EXPECT_EQ(splash->art().progressPercent, 100);
  EXPECT_EQ(splash->art().percentLabel.lock()->getString(), "100%");
  // No ad call may have been made yet; the two ad plugin calls belong to the exit.
  EXPECT_TRUE(platform.calls.empty() || platform.names() == std::vector<std::string>{"setPackageName"});

  // Brings the time to 0.45 s after the full bar, still on the splash. The next 0.1 s passes the
  // half second.
  h.advance(0.4);
  EXPECT_TRUE(layer<SplashScreen>());
  h.advance(0.1);
  EXPECT_TRUE(layer<Main_Scrren>());
  EXPECT_FALSE(engine::Director::instance().isInTransition());
  EXPECT_EQ(platform.names(), (std::vector<std::string>{"setPackageName", "initAdPlugins", "loadAdPlugins"}));
  EXPECT_NEAR(platform.firstAt("setPackageName"), 1.0, 1.0 / 60);
}

INSTANTIATE_TEST_SUITE_P(Steps, SplashExit, ::testing::Values(ExitCase{1, 10.9}, ExitCase{3, 4.3}));

TEST_F(Splash, PercentTextAndLoadingDots) {
  struct Row {
    float percent;
    const char* text;
  };
  // Values are rounded to whole percents, so 9.5 gives 10 and 99.5 already gives 100. Single
  // digits get a leading space.
  for (Row r : {Row{0, " 0%"}, Row{1.0f, " 1%"}, Row{9.5f, "10%"}, Row{42.4f, "42%"}, Row{99.5f, "100%"}, Row{100, "100%"}}) {
    EXPECT_EQ(screens::percentText(r.percent), r.text) << r.percent;
  }
  screens::LoadingArt art;
  std::vector<std::string> shown;
  auto label = engine::Label::createWithTTF("Loading", "ahronbd.ttf", 50);
  art.loadingLabel = label;
  // The dots run in a cycle of four, with the bare word after three dots, so the fifth call gives
  // the first text again.
  for (int i = 0; i < 5; ++i) {
    art.nextDot();
    shown.push_back(label->getString());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
}

TEST_F(Splash, TheBarShowsZeroUntilTheFirstTick) {
  h.startScene(SplashScreen::createScene());
  h.advance(0.9);
  // The starting text has no leading space, whereas percentText(0) gives " 0%". At 0.9 s the first
  // tick, due at 1 s, has not yet rewritten the label.
  EXPECT_EQ(layer<SplashScreen>()->art().percentLabel.lock()->getString(), "0%");
  EXPECT_TRUE(h.findByText("Loading"));
}

}  // namespace
