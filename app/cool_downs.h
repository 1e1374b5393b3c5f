#pragma once

// The reward-video and spin cool-downs, kept as duration and end time (ms) in the globals and in
// the store's keys of the same names; every change is stored as decimal text and flushed at once.
// The bridge's timers (platform) run them; the launch stops those that ran out while the game
// was closed, which needs nothing of the bridge.

#include <cstdint>

namespace app {

// Stores a cool-down value under its key as decimal text and flushes.
void storeCoolDownTime(const char* key, int64_t value);

// The reward-video cool-down ends: duration and end 0.
void stopRewardAdCoolDown();
// The spin cool-down ends: duration and end 0, and it no longer runs.
void stopSpinCoolDown();

}  // namespace app
