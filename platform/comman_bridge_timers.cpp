// The bridge's clock, dates and the two cool-down timers that outlive a restart.

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "app/cool_downs.h"
#include "app/globals.h"
#include "engine/clock.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/plist_convert.h"
#include "platform/comman_bridge.h"

namespace {

constexpr int64_t kMillisecondsPerHour = 3600000;

using app::storeCoolDownTime;

// Stored times are outside input (a damaged or edited store may hold any 64-bit value):
// the arithmetic on them saturates instead of overflowing.
int64_t plus(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT64_MAX : INT64_MIN;
}
int64_t minus(int64_t a, int64_t b) {
  int64_t difference;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? INT64_MAX : INT64_MIN;
}

struct Date {
  int day, month, year;
};

Date splitDate(int ddmmyyyy) { return {ddmmyyyy / 1000000, (ddmmyyyy / 10000) % 100, ddmmyyyy % 10000}; }

int monthLength(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return year % 4 == 0 ? 29 : 28;
    default:
      return 31;
  }
}

}  // namespace

int64_t CommanBridge::getCurrentTime() { return engine::Clock::instance().nowMs(); }

int CommanBridge::getCurrentDate() {
  std::tm t = engine::Clock::instance().localTime();
  return t.tm_mday * 1000000 + (t.tm_mon + 1) * 10000 + (t.tm_year + 1900);
}

// In 64-bit arithmetic, so any hour count gives its true length.
int64_t CommanBridge::getHoursToMilisecond(int hours) { return static_cast<int64_t>(hours) * kMillisecondsPerHour; }

std::string CommanBridge::getSecondsToHoures(int64_t milliseconds) {
  int64_t t = milliseconds / 1000;
  char text[96];
  std::snprintf(text, sizeof text, "%.2" PRId64 ":%.2" PRId64 ":%.2" PRId64, t / 3600, (t % 3600) / 60, t % 60);
  return text;
}

int CommanBridge::getDayDiffrent(int firstDate, int secondDate) {
  engine::log("prvDate : %d", firstDate);
  engine::log("curDate : %d", secondDate);
  Date first = splitDate(firstDate);
  Date second = splitDate(secondDate);
  int days = second.day - first.day;
  if (first.day > second.day) {
    days += monthLength(first.month, first.year);
    second.month -= 1;
  }
  int months = second.month - first.month;
  if (second.month < first.month) {
    months += 12;
    second.year -= 1;
  }
  if (second.year < first.year) return -1;
  return 365 * (second.year - first.year) + 30 * months + days;
}

bool CommanBridge::isTimeToGetReward() {
  auto& store = engine::KeyValueStore::instance();
  int previous = store.getInt("Prv_Date");
  if (previous <= 0) {
    store.setInt("Current_Reward_Day_Count", 0);
    store.flush();
    return true;
  }
  int days = getDayDiffrent(previous, getCurrentDate());
  if (days <= 0) return false;
  if (days >= 2) {
    store.setInt("Current_Reward_Day_Count", 0);
    store.flush();
  }
  return true;
}

// ---- reward-video timer: S = nextRewardAdSeconds, T = nextRewardAdTime

void CommanBridge::startRewardAdTimer(int hours) {
  nextRewardAdSeconds = getHoursToMilisecond(hours);
  nextRewardAdTime = plus(getCurrentTime(), nextRewardAdSeconds);
  storeCoolDownTime("nextRewardAdSeconds", nextRewardAdSeconds);
  storeCoolDownTime("nextRewardAdTime", nextRewardAdTime);
}

// A paused reward timer keeps the time left and has no end. Paused again, or never started, it
// keeps what it holds: the time left comes from the end, which is gone by then.
void CommanBridge::pauseRewardAdTimer() {
  if (nextRewardAdTime == 0) return;
  nextRewardAdSeconds = minus(nextRewardAdTime, getCurrentTime());
  nextRewardAdTime = 0;
  storeCoolDownTime("nextRewardAdSeconds", nextRewardAdSeconds);
  storeCoolDownTime("nextRewardAdTime", nextRewardAdTime);
}

void CommanBridge::resumeRewardAdTimer() {
  nextRewardAdTime = plus(getCurrentTime(), nextRewardAdSeconds);
  storeCoolDownTime("nextRewardAdTime", nextRewardAdTime);
}

void CommanBridge::stopRewardAdTimer() { app::stopRewardAdCoolDown(); }

// Neither value is held at 0: the end may move into the past.
void CommanBridge::reduceRewardAdTimerHours(int hours) {
  int64_t less = getHoursToMilisecond(hours);
  nextRewardAdSeconds = minus(nextRewardAdSeconds, less);
  nextRewardAdTime = minus(nextRewardAdTime, less);
  storeCoolDownTime("nextRewardAdSeconds", nextRewardAdSeconds);
  storeCoolDownTime("nextRewardAdTime", nextRewardAdTime);
}

// ---- spin timer: S = nextSpinSeconds, T = nextSpinTime, running while isSpinTimerStart

void CommanBridge::startSpinTimer(int hours) {
  isSpinTimerStart = true;
  nextSpinSeconds = getHoursToMilisecond(hours);
  nextSpinTime = plus(getCurrentTime(), nextSpinSeconds);
  storeCoolDownTime("nextSpinSeconds", nextSpinSeconds);
  storeCoolDownTime("nextSpinTime", nextSpinTime);
}

// A paused spin timer keeps its end (the clock is read twice) and only clears the running flag.
void CommanBridge::pauseSpinTimer() {
  if (!isSpinTimerStart) return;
  isSpinTimerStart = false;
  nextSpinSeconds = minus(nextSpinTime, getCurrentTime());
  nextSpinTime = plus(getCurrentTime(), nextSpinSeconds);
  storeCoolDownTime("nextSpinSeconds", nextSpinSeconds);
  storeCoolDownTime("nextSpinTime", nextSpinTime);
}

void CommanBridge::resumeSpinTimer() {
  isSpinTimerStart = true;
  nextSpinTime = plus(getCurrentTime(), nextSpinSeconds);
  storeCoolDownTime("nextSpinTime", nextSpinTime);
}

void CommanBridge::stopSpinTimer() { app::stopSpinCoolDown(); }

void CommanBridge::addSpinTimerHours(int hours) {
  isSpinTimerStart = true;
  nextSpinSeconds = plus(nextSpinSeconds, getHoursToMilisecond(hours));
  nextSpinTime = plus(getCurrentTime(), nextSpinSeconds);
  storeCoolDownTime("nextSpinSeconds", nextSpinSeconds);
  storeCoolDownTime("nextSpinTime", nextSpinTime);
}
