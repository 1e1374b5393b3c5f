/*
 * Builds two offers, each a bar with labels and a button, kept in arrays by offer number while
 * place moves them between an upper and a lower slot. onTouch pays the daily offer itself but just
 * opens the video popup for the other, whose magic arrives later through afterMagicVideo.
 * MagicTotal and rewardRember are shared with the table and stored at each change made here. tick
 * and afterMagicVideo can run before open has made the sprites, so both check built_ before they
 * use them.
 */
#include "games/klondike/klondike_magic_popup.h"

#include <algorithm>
#include <cstdio>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/key_value_store.h"
#include "games/klondike/klondike.h"
#include "table/texts.h"
#include "table/video_popup.h"

namespace klondike {
namespace {

constexpr engine::Vec2 kPanelAt{320, 568};
constexpr engine::Vec2 kCloseAt{585, 750};
constexpr engine::Vec2 kButtonAt[3] = {{}, {475, 655}, {475, 475}};  // by slot
constexpr engine::Vec2 kBarAt[3] = {{}, {320, 645}, {320, 465}};
constexpr engine::Vec2 kAmountAt{173, 58}, kNoteAt{400, 20};
constexpr float kAmountSize = 60, kNoteSize = 20;
constexpr float kSwap = 0.5f;
constexpr uint8_t kSpentGrey = 100;
constexpr int kSecondsPerDay = 86400;

bool dailyTaken() { return engine::KeyValueStore::instance().getInt("rewardDaily") == 1; }

std::string timesLeft() { return table::numbered("%d times left today", rewardRember); }

}  // namespace

// For 22:30:15, 81015 seconds have passed and 5385 are left, which reads 01:29:45.
std::string countdownToMidnight(int hour, int minute, int second) {
  const long left = kSecondsPerDay - (hour * 3600L + minute * 60L + second);
  char text[32];
  std::snprintf(text, sizeof text, "%.2ld:%.2ld:%.2ld", left / 3600, left / 60 % 60, left % 60);
  return text;
}

MagicPopup::MagicPopup(Klondike& table) : TablePopup(table), klondike_(table) {}

// An unclaimed daily offer goes on top; a claimed one goes below and is spent at once.
void MagicPopup::open() {
  openFrame();
  magicPanel = addSprite("MagicPenalpopup.png", kPanelAt);
  addOffer(kDailyOffer);
  addOffer(kVideoOffer);
  setNote(kVideoOffer, timesLeft());
  if (!dailyTaken()) {
    setNote(kDailyOffer, "daily reward");
    place(kDailyOffer, kUpperSlot, 0);
    place(kVideoOffer, kLowerSlot, 0);
  } else {
    place(kVideoOffer, kUpperSlot, 0);
    place(kDailyOffer, kLowerSlot, 0);
    spend(kDailyOffer);
  }
  magicCloseButton = addSprite("TCloseBtn.png", kCloseAt);
  // Set after the sprites exist, because tick reads them as soon as this is true.
  built_ = true;
  scaleIn();
}

// The labels are children of the bar and move with it; the button is a separate sprite, so place
// has to move both. Neither has its real position until place is called.
void MagicPopup::addOffer(int offer) {
  auto bar = addSprite("MagicBtnbar.png", {});
  auto amount = engine::Label::createWithTTF(offer == kDailyOffer ? "X 2" : "X 1", "Cartwheel.ttf", kAmountSize);
  amount->enableShadow(engine::Color4B::black(), {2, -2}, 0);
  amount->setPosition(kAmountAt);
  bar->addChild(amount, 0);
  auto note = engine::Label::createWithTTF("", "Cartwheel.ttf", kNoteSize);
  note->setPosition(kNoteAt);
  bar->addChild(note, 0);
  auto button = addSprite(table::numbered("MagicBarBtn_%d.png", offer), {});
  magicBars[static_cast<size_t>(offer)] = bar;
  magicAmountLabels[static_cast<size_t>(offer)] = amount;
  magicNoteLabels[static_cast<size_t>(offer)] = note;
  magicOfferButtons[static_cast<size_t>(offer)] = button;
}

void MagicPopup::place(int offer, int slot, float seconds) {
  engine::Sprite& bar = *magicBars[static_cast<size_t>(offer)];
  engine::Sprite& button = *magicOfferButtons[static_cast<size_t>(offer)];
  if (seconds <= 0) {
    bar.setPosition(kBarAt[slot]);
    button.setPosition(kButtonAt[slot]);
    return;
  }
  bar.runAction(engine::MoveTo::create(seconds, kBarAt[slot]));
  button.runAction(engine::MoveTo::create(seconds, kButtonAt[slot]));
}

void MagicPopup::spend(int offer) {
  engine::Sprite& button = *magicOfferButtons[static_cast<size_t>(offer)];
  button.runAction(engine::TintTo::create(0, kSpentGrey, kSpentGrey, kSpentGrey));
  // The tag is what spent and tick read; the tint just shows the state to the player.
  button.setTag(kOfferSpent);
}

bool MagicPopup::spent(int offer) const {
  const engine::Sprite& button = *magicOfferButtons[static_cast<size_t>(offer)];
  // A button that is not fully opaque counts as spent too, whatever its tag.
  return button.getTag() == kOfferSpent || button.getOpacity() != 255;
}

void MagicPopup::setNote(int offer, const std::string& text) {
  engine::Label& note = *magicNoteLabels[static_cast<size_t>(offer)];
  // tick calls this frame after frame while the countdown changes once a second, so equal text is
  // left alone.
  if (note.getString() != text) note.setString(text);
}

void MagicPopup::onTouch(engine::Vec2 p) {
  if (hit(magicCloseButton.get(), p)) {
    press(*magicCloseButton);
    klondike_.setToucheOff(table::kPopupLock);
    // With the no-move popup beneath, that popup restarts the clock when it closes.
    if (!klondike_.noMovePopupOpen()) klondike_.startClock(table::kCloseClockDelay);
    closeAnimated();
    return;
  }
  for (int offer : {kDailyOffer, kVideoOffer}) {
    engine::Sprite& button = *magicOfferButtons[static_cast<size_t>(offer)];
    if (!hit(&button, p) || spent(offer)) continue;  // a spent offer is passed over without a sound
    press(button);
    klondike_.setToucheOff(table::kPopupLock);
    if (offer == kDailyOffer) {
      MagicTotal += kDailyMagic;
      // Stored at once with the new total, so reopening the popup finds the daily offer claimed.
      table::storeInt("rewardDaily", 1);
      table::storeInt("MagicTotal", MagicTotal);
      klondike_.magicLabel->setString(table::intText(MagicTotal));
      place(kVideoOffer, kUpperSlot, kSwap);
      place(kDailyOffer, kLowerSlot, kSwap);
      spend(kDailyOffer);
    } else {
      // Nothing is paid here: onMagicVideoReward calls afterMagicVideo, which adds the magic.
      klondike_.Video_Popup_Create(table::kVideoForMagic);
    }
    return;
  }
}

bool MagicPopup::onBackKey() {
  setOpen(false);
  hideAtOnce();
  // Also when the no-move popup stays open beneath.
  klondike_.startClock(table::kCloseClockDelay);
  return true;
}

void MagicPopup::afterMagicVideo() {
  ++MagicTotal;
  table::storeInt("MagicTotal", MagicTotal);
  klondike_.magicLabel->setString(table::intText(MagicTotal));
  rewardRember = std::max(0, rewardRember - 1);
  table::storeInt("rewardRember", rewardRember);
  // The reward is already counted and stored by now, so it is kept even when this popup was not
  // built.
  if (!built_) return;
  setNote(kVideoOffer, timesLeft());
  if (rewardRember > 0) {
    klondike_.startClock(table::kCloseClockDelay);
    return;
  }
  // Reached when no video is left, as when rewardRember goes from 1 to 0.
  place(kDailyOffer, kUpperSlot, kSwap);
  place(kVideoOffer, kLowerSlot, kSwap);
  spend(kVideoOffer);
}

void MagicPopup::tick() {
  if (!built_) return;
  const std::tm now = engine::Clock::instance().localTime();
  const std::string text = countdownToMidnight(now.tm_hour, now.tm_min, now.tm_sec);
  if (dailyTaken()) setNote(kDailyOffer, text);
  if (rewardRember == 0) {
    setNote(kVideoOffer, text);
    // The tag check keeps spend from starting a new tint in each frame.
    if (magicOfferButtons[kVideoOffer]->getTag() != kOfferSpent) spend(kVideoOffer);
  }
}

}  // namespace klondike
