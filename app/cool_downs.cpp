/*
 * Ends the reward-video and spin cool-downs: the globals are zeroed first and the stored text is
 * then taken from them, so memory and store agree.
 */
#include "app/cool_downs.h"

#include "app/globals.h"
#include "engine/key_value_store.h"
#include "engine/plist_convert.h"

namespace app {

void storeCoolDownTime(const char* key, int64_t value) {
  auto& store = engine::KeyValueStore::instance();
  store.setString(key, engine::plist::formatInt64(value));
  store.flush();
}

void stopRewardAdCoolDown() {
  engine::KeyValueStore::Batch batch;  // both keys in one write
  nextRewardAdSeconds = 0;
  nextRewardAdTime = 0;
  storeCoolDownTime("nextRewardAdSeconds", nextRewardAdSeconds);
  storeCoolDownTime("nextRewardAdTime", nextRewardAdTime);
}

void stopSpinCoolDown() {
  engine::KeyValueStore::Batch batch;  // both keys in one write
  nextSpinSeconds = 0;
  nextSpinTime = 0;
  // Changes only in memory: unlike duration and end time, the flag is given no key here.
  isSpinTimerStart = false;
  storeCoolDownTime("nextSpinSeconds", nextSpinSeconds);
  storeCoolDownTime("nextSpinTime", nextSpinTime);
}

}  // namespace app
