#pragma once

// The one object through which the game reaches the host and the platform's services. It is a
// layer that is never shown: made on first use and kept for the life of the process.

#include <cstdint>
#include <string>

#include "engine/layer.h"

class CommanBridge : public engine::Layer {
 public:
  // The bridge, made and set up on the first call; never fails.
  static CommanBridge* getInstance();

  CommanBridge() = default;
  ~CommanBridge() override;
  bool init();

  // ---- Clock and dates (comman_bridge_timers.cpp)

  // Wall-clock milliseconds since the epoch: the clock the stored timer end times come from, so
  // they compare across restarts.
  int64_t getCurrentTime();
  // Today's local date as DDMMYYYY.
  int getCurrentDate();
  int64_t getHoursToMilisecond(int hours);
  // "HH:MM:SS", each part at least two digits.
  std::string getSecondsToHoures(int64_t milliseconds);
  // Days from the first DDMMYYYY date to the second, counting months as 30 days and years as
  // 365; -1 when the second lies before the first.
  int getDayDiffrent(int firstDate, int secondDate);
  bool isTimeToGetReward();

  // ---- Reward-video and spin cool-downs, kept as duration and end time (ms) in the globals
  // and in the keys of the same names; every change is stored and flushed at once.

  void startRewardAdTimer(int hours);
  void pauseRewardAdTimer();
  void resumeRewardAdTimer();
  void stopRewardAdTimer();
  void reduceRewardAdTimerHours(int hours);

  void startSpinTimer(int hours);
  void pauseSpinTimer();
  void resumeSpinTimer();
  void stopSpinTimer();
  void addSpinTimerHours(int hours);
};
