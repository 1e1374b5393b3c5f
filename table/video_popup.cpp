/*
 * Asks before a reward video, recording which reward is at stake, then either closes or hands over
 * to the table to show it. Closing by the button or the back key hides the popup at once and
 * restarts the clock.
 */
#include "table/video_popup.h"

#include "engine/actions.h"
#include "table/table_scene.h"
#include "table/texts.h"

namespace table {
namespace {

constexpr engine::Vec2 kPanelAt{320, 568};
constexpr engine::Vec2 kCloseAt{585, 750};
constexpr engine::Vec2 kWatchAt{320, 455};
constexpr float kVideoLock = 1.0f;
constexpr float kShowAfter = 0.5f;

}  // namespace

void VideoPopup::open(int kind) {
  openFrame();
  // Set on every opening, so a coin offer clears the mark left by an earlier magic offer.
  table_.videoRewardKind = kind == kVideoForMagic ? 1 : 0;
  videoPanel = addSprite(numbered("Watch_Popup_%d.png", kind), kPanelAt);
  videoCloseButton = addSprite("TCloseBtn.png", kCloseAt);
  videoWatchButton = addSprite("Watch_Now_Btn.png", kWatchAt);
  scaleIn();
}

void VideoPopup::onTouch(engine::Vec2 p) {
  if (hit(videoCloseButton.get(), p)) {
    table_.setToucheOff(kVideoLock);
    press(*videoCloseButton);
    // The popup beneath keeps the touches; the clock runs although it is still open.
    setOpen(false);
    table_.startClock(kCloseClockDelay);
    hideAtOnce();
    return;
  }
  if (hit(videoWatchButton.get(), p)) {
    table_.setToucheOff(kVideoLock);
    press(*videoWatchButton);
    closeAnimated();
    // The video begins halfway through the one-second touch lock set above, so no touch gets in
    // between. The callback holds the table, not this popup.
    table_.scheduleOnce([t = &table_](float) { t->showRewardAd(); }, kShowAfter, "showRewardAd");
  }
}

bool VideoPopup::onBackKey() {
  setOpen(false);
  hideAtOnce();
  table_.startClock(kCloseClockDelay);
  return true;
}

}  // namespace table
