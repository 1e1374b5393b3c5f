/*
 * Shows the splash art while timers run from one second on: the dots move every 0.5 s, the bar
 * every 0.1 s, and the platform is asked once for the package name. When the bar is full the
 * repeating timers stop, and half a second later gotoHome starts the ads and picks the next scene.
 * The pick compares the stored Start_Day and Prv_Day, which dailyReset sets apart on a new day.
 */
#include "screens/splash_screen.h"

#include <cstdio>
#include <string>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "screens/daily_reward.h"
#include "screens/main_scrren.h"
#include "screens/platform_calls.h"
#include "screens/scene_setup.h"

namespace {

constexpr float kFirstTick = 1.0f;
constexpr float kDotInterval = 0.5f;
constexpr float kProgressInterval = 0.1f;
constexpr float kLeaveDelay = 0.5f;

// "Last_Date_%d%d%d_%d": the date fields run together without separators.
std::string dayKey(const std::tm& day, int k) {
  char key[64];
  // tm_year counts from 1900 and tm_mon from 0, so 1 December 2026 with k 0 gives
  // "Last_Date_126111_0".
  std::snprintf(key, sizeof key, "Last_Date_%d%d%d_%d", day.tm_year, day.tm_mon, day.tm_mday, k);
  return key;
}

void storeInt(engine::KeyValueStore& store, const std::string& key, int value) {
  store.setInt(key, value);
  store.flush();
}

}  // namespace

engine::ScenePtr SplashScreen::createScene() { return screens::sceneWith<SplashScreen>(); }

bool SplashScreen::init() {
  touchListener_ = screens::addTouchListener(*this);

  art_.build(*this);
  dailyReset(engine::Clock::instance().localTime());

  schedule([this](float dt) { Loding_Schadule(dt); }, kDotInterval, engine::kRepeatForever, kFirstTick,
           "Loding_Schadule");
  schedule([this](float dt) { ProgressLoading(dt); }, kProgressInterval, engine::kRepeatForever, kFirstTick,
           "ProgressLoading");
  scheduleOnce([this](float dt) { setPackageName(dt); }, kFirstTick, "setPackageName");
  art_.dotCount = 0;
  return true;
}

void SplashScreen::dailyReset(const std::tm& today) {
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  engine::KeyValueStore::Batch batch(store);  // one write for the day's keys
  // The stored values use the calendar month and the full year, unlike the keys: 11 February
  // stores month 2 and 1 December month 12, which tells the two apart.
  int mday = today.tm_mday, month = today.tm_mon + 1, year = today.tm_year;
  // Two dates can share their keys (11 February and 1 December both give "...126111_..."), so a
  // day counts as seen only when the stored date is this one.
  bool seen = store.getInt(dayKey(today, 0)) == 1 && store.getInt(dayKey(today, 1)) == mday &&
              store.getInt(dayKey(today, 2)) == month && store.getInt(dayKey(today, 3)) == year;
  if (seen) return;
  storeInt(store, dayKey(today, 0), 1);
  storeInt(store, dayKey(today, 1), mday);
  storeInt(store, dayKey(today, 2), month);
  storeInt(store, dayKey(today, 3), year);
  // 0 here against 1 in Start_Day is what sends gotoHome to the daily wheel.
  storeInt(store, "Prv_Day", 0);
  storeInt(store, "Start_Day", 1);
  storeInt(store, "rewardRember", 2);
  storeInt(store, "rewardDaily", 0);
}

void SplashScreen::Loding_Schadule(float) { art_.nextDot(); }

void SplashScreen::ProgressLoading(float) {
  if (!art_.step()) return;
  // Both timers repeat forever; left running, ProgressLoading could schedule the exit again.
  unschedule("ProgressLoading");
  unschedule("Loding_Schadule");
  scheduleOnce([this](float dt) { gotoHome(dt); }, kLeaveDelay, "gotoHome");
}

void SplashScreen::setPackageName(float) { screens::platformCalls().setPackageName(); }

void SplashScreen::gotoHome(float) {
  screens::platformCalls().initAdPlugins();
  screens::platformCalls().loadAdPlugins();
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  if (store.getInt("Start_Day") != store.getInt("Prv_Day")) {
    // Written before the wheel shows, so the next launch that day finds both values at 1 and goes
    // to the home screen, even if the wheel was left early.
    storeInt(store, "Prv_Day", 1);
    engine::Director::instance().replaceScene(DailyReward::createScene());
  } else {
    engine::Director::instance().replaceScene(Main_Scrren::createScene());
  }
}
