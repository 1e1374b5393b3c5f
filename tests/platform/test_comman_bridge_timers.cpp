// The bridge's clock, dates and cool-down timers.

#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/clock.h"
#include "platform/comman_bridge.h"
#include "tests/support/harness.h"

namespace {

// Tests the bridge's time functions on the harness's clock, which moves only when a test advances
// it. Each cool-down timer lives in two globals and is mirrored in the store as decimal text: a
// "Seconds" value, which really holds the milliseconds left, and a "Time" value, the moment it
// ends. Starting sets both, pausing works out the time left, and resuming adds that to the current
// clock to get a new end. The tests follow these sums in whole hours of kHour milliseconds.
constexpr int64_t kHour = 3600000;

class BridgeTimers : public ::testing::Test {
 protected:
  // The timers' globals outlive a test, so they are reset on both sides of it. The harness is a
  // member, so it exists already here and still exists in the destructor's body.
  BridgeTimers() { app::resetGlobals(); }
  ~BridgeTimers() override { app::resetGlobals(); }
  CommanBridge& bridge() { return *CommanBridge::getInstance(); }
  std::string stored(const char* key) { return h.store().getString(key); }
  // The clock's starting moment, not its present one. It does not move with advance(), so expected
  // ends below are counted from the start of the test.
  int64_t now() { return testing_support::Harness::kDefaultClockMs; }

  testing_support::Harness h;
};

TEST_F(BridgeTimers, ClockAndDateComeFromTheEnginesClock) {
  EXPECT_EQ(CommanBridge::getInstance(), &bridge());
  EXPECT_EQ(bridge().getCurrentTime(), now());
  // Day, month and year run together as one number, with two digits for the month and no leading
  // zero for the day: 2, 03, 2026.
  EXPECT_EQ(bridge().getCurrentDate(), 2032026);  // 2 March 2026
  EXPECT_EQ(bridge().getHoursToMilisecond(24), 86400000);
  // 600 hours are 2,160,000,000 ms, above the signed 32-bit limit of 2,147,483,647.
  EXPECT_EQ(bridge().getHoursToMilisecond(600), 600 * kHour);  // past what 32 bits hold
}

TEST_F(BridgeTimers, DurationsReadAsHoursMinutesSeconds) {
  // 3,723,000 ms are 3723 s: 3600 + 2 * 60 + 3, so 01:02:03. Hours do not wrap at 24 and may take
  // three digits, and a part of a second is dropped, so 59,999 ms reads as 59 s.
  struct {
    int64_t ms;
    const char* text;
  } cases[] = {{3723000, "01:02:03"}, {360000000, "100:00:00"}, {0, "00:00:00"}, {59999, "00:00:59"}};
  for (const auto& c : cases) EXPECT_EQ(bridge().getSecondsToHoures(c.ms), c.text) << c.ms;
}

TEST_F(BridgeTimers, DayDifferencesCountThirtyDayMonths) {
  // A whole month counts 30 days, so 15 January to 15 February gives 30 and not 31, and a whole
  // year counts 365. Short steps over a month's end follow the calendar: 28 February to 1 March is
  // 1 day in 2025 and 2 in the leap year 2024. An earlier second date gives a negative number.
  struct {
    int first, second, days;
  } cases[] = {{31122025, 1012026, 1}, {28022025, 1032025, 1}, {28022024, 1032024, 2}, {15012026, 15022026, 30},
               {2012026, 1012026, -1}, {5052026, 5052026, 0}, {1012025, 1012026, 365}};
  for (const auto& c : cases) EXPECT_EQ(bridge().getDayDiffrent(c.first, c.second), c.days) << c.first << " " << c.second;
  EXPECT_TRUE(h.logged("prvDate : 5052026"));
  EXPECT_TRUE(h.logged("curDate : 5052026"));
}

TEST_F(BridgeTimers, ARewardIsDueOnTheFirstDayAndAgainADayLater) {
  // With no previous date stored, the reward is due at once and the day count is written.
  EXPECT_TRUE(bridge().isTimeToGetReward());
  EXPECT_TRUE(h.store().contents().contains("Current_Reward_Day_Count"));
  // Today is 2 March 2026. The same day is not due; one day back is due and keeps the count; 27
  // February, three days back, is due but resets the count. A stored date in the future is not due
  // and leaves the count alone.
  struct {
    int previous;
    bool due;
    bool countReset;
  } cases[] = {{2032026, false, false}, {1032026, true, false}, {27022026, true, true}, {3032026, false, false}};
  for (const auto& c : cases) {
    h.store().setInt("Prv_Date", c.previous);
    // Any count but 0 would do here, so that a reset can be seen.
    h.store().setInt("Current_Reward_Day_Count", 4);
    EXPECT_EQ(bridge().isTimeToGetReward(), c.due) << c.previous;
    EXPECT_EQ(h.store().getInt("Current_Reward_Day_Count"), c.countReset ? 0 : 4) << c.previous;
  }
}

TEST_F(BridgeTimers, TheRewardTimerPausesWithTheTimeLeftAndResumesFromIt) {
  bridge().pauseRewardAdTimer();  // never started: nothing changes, nothing is written
  EXPECT_FALSE(h.store().contents().contains("nextRewardAdSeconds"));
  bridge().startRewardAdTimer(5);
  EXPECT_EQ(stored("nextRewardAdSeconds"), std::to_string(5 * kHour));
  EXPECT_EQ(stored("nextRewardAdTime"), std::to_string(now() + 5 * kHour));
  engine::Clock::instance().advance(3 * kHour);
  bridge().pauseRewardAdTimer();
  EXPECT_EQ(nextRewardAdSeconds, 2 * kHour);
  // An end of 0 marks the timer as paused, which is how the second pause below knows to leave the
  // time left alone.
  EXPECT_EQ(nextRewardAdTime, 0);
  EXPECT_EQ(stored("nextRewardAdTime"), "0");
  engine::Clock::instance().advance(10 * kHour);
  bridge().pauseRewardAdTimer();  // paused already: the time left stays
  EXPECT_EQ(nextRewardAdSeconds, 2 * kHour);
  EXPECT_EQ(stored("nextRewardAdSeconds"), std::to_string(2 * kHour));
  bridge().resumeRewardAdTimer();
  // 13 hours have passed since the start, and the 2 hours left are added: 13 + 2 = 15. The 10
  // hours spent paused cost nothing.
  EXPECT_EQ(nextRewardAdTime, now() + 15 * kHour);
  engine::Clock::instance().advance(kHour);
  bridge().pauseRewardAdTimer();
  EXPECT_EQ(nextRewardAdSeconds, kHour);
  bridge().resumeRewardAdTimer();
  EXPECT_EQ(nextRewardAdTime, now() + 15 * kHour);
  bridge().reduceRewardAdTimerHours(20);  // may move the end into the past
  // The clock stands at 14 hours and the end moves from 15 to -5, so -19 hours are left. The value
  // is not held at zero.
  EXPECT_EQ(nextRewardAdSeconds, -19 * kHour);
  EXPECT_EQ(stored("nextRewardAdTime"), std::to_string(now() - 5 * kHour));
  bridge().stopRewardAdTimer();
  EXPECT_EQ(stored("nextRewardAdSeconds"), "0");
  EXPECT_EQ(stored("nextRewardAdTime"), "0");
  EXPECT_EQ(nextRewardAdSeconds, 0);
}

TEST_F(BridgeTimers, TheSpinTimerKeepsItsEndWhenPausedAndStopsForGood) {
  bridge().pauseSpinTimer();  // not running: nothing changes, nothing is written
  EXPECT_FALSE(h.store().contents().contains("nextSpinTime"));

  bridge().startSpinTimer(24);
  EXPECT_TRUE(isSpinTimerStart);
  engine::Clock::instance().advance(kHour);
  bridge().pauseSpinTimer();
  EXPECT_FALSE(isSpinTimerStart);
  EXPECT_EQ(nextSpinSeconds, 23 * kHour);
  // Unlike the reward timer, a paused spin timer keeps its old end, so isSpinTimerStart is what
  // tells running from paused.
  EXPECT_EQ(nextSpinTime, now() + 24 * kHour);
  engine::Clock::instance().advance(kHour);
  bridge().resumeSpinTimer();
  // Two hours have passed and 23 were left: 2 + 23 = 25. Adding two hours below moves the end to
  // 27, with 27 - 2 = 25 hours left.
  EXPECT_EQ(nextSpinTime, now() + 25 * kHour);
  bridge().addSpinTimerHours(2);
  EXPECT_EQ(nextSpinSeconds, 25 * kHour);
  EXPECT_EQ(stored("nextSpinTime"), std::to_string(now() + 27 * kHour));
  bridge().stopSpinTimer();
  EXPECT_FALSE(isSpinTimerStart);
  EXPECT_EQ(stored("nextSpinSeconds"), "0");
  EXPECT_EQ(stored("nextSpinTime"), "0");
}

}  // namespace
