/*
 * Builds the two popups and turns a touch into a choice for the table behind them. A choice that
 * restarts the game sets newGameChoice, closes the table to touches and leads to
 * DeleteObjectPosition, from the new-game popup by a timer on the table and from the no-move popup
 * through closeAnimated. Leaving by the close button or the back key starts the table's clock
 * again instead. What differs from table to table comes from its traits.
 */
#include "table/restart_popups.h"

#include "app/globals.h"
#include "engine/audio.h"
#include "table/table_scene.h"
#include "table/texts.h"

namespace table {
namespace {

constexpr engine::Vec2 kPanelAt{320, 568};
// Slot 0 is a filler, so the button number is the index.
constexpr float kNewGameButtonY[4] = {0, 730, 550, 370};
constexpr engine::Vec2 kNewGameCloseAt{586, 830};
constexpr float kNoMoveX = 320;
constexpr float kMagicNoMoveY[4] = {0, 590, 490, 390};
constexpr float kPlainNoMoveY[4] = {0, 590, 550, 450};
constexpr engine::Vec2 kNoMoveCloseAt{512, 795};
constexpr engine::Vec2 kNoMoveLabelAt{328, 715};
constexpr float kNoMoveLabelWidth = 400;
constexpr float kNoMoveFontSize = 32;
constexpr char kMagicNoMoveText[] = "No useful move detected. Do you want to use magic?";
constexpr char kPlainNoMoveText[] = "No useful move detected. Do you want to replay or start a new game?";

}  // namespace

// --- New-game popup -----------------------------------------------------------------------------

void NewGamePopup::open() {
  openFrame();
  newGamePanel = addSprite("Rendom_Btn_popup.png", kPanelAt);
  for (int k = 1; k <= 3; ++k) {
    const std::string image = k == 1 ? table_.traits().newGameButton1Image : numbered("Rendom_Btn_%d.png", k);
    newGameButtons[static_cast<size_t>(k)] = addSprite(image, {kPanelAt.x, kNewGameButtonY[k]});
  }
  newGameCloseButton = addSprite("TCloseBtn.png", kNewGameCloseAt);
  scaleIn();
}

void NewGamePopup::onTouch(engine::Vec2 p) {
  if (hit(newGameCloseButton.get(), p)) {
    press(*newGameCloseButton);
    table_.setToucheOff(kPopupLock);
    table_.startClock(kCloseClockDelay);
    closeAnimated();
    return;
  }
  for (int k = 1; k <= 3; ++k) {
    if (hit(newGameButtons[static_cast<size_t>(k)].get(), p)) {
      choose(k);
      return;
    }
  }
}

void NewGamePopup::choose(int k) {
  const TableTraits& traits = table_.traits();
  // A replay leaves the stored mark as it is; a table with a null resumableKey has none to clear.
  if (k == kNewDeal && traits.resumableKey) storeInt(traits.resumableKey, 0);
  // The table stays out of reach until the fresh one replaces it.
  table_.touchesOff();
  table_.newGameChoice = k;
  press(*newGameButtons[static_cast<size_t>(k)]);
  closeInstant();
  // The timer sits on the table and captures the table's address, so it does not depend on this
  // popup, which has just been closed.
  table_.scheduleOnce([t = &table_](float) { t->DeleteObjectPosition(); }, kChoiceRestartDelay, "DeleteObjectPosition");
  // These values are in place before the timer fires 0.5 s later. A table may lack any of the
  // three targets, so each is tested by itself.
  if (k == kRankDeal) {
    if (traits.resumableKey) storeInt(traits.resumableKey, 0);
    if (traits.dealMode) *traits.dealMode = 2;
    if (traits.dealModeKey) storeInt(traits.dealModeKey, 2);
  }
}

// Leaves as the close button does, but at once, with no press effect or closing animation.
bool NewGamePopup::onBackKey() {
  closeInstant();
  table_.startClock(kCloseClockDelay);
  return true;
}

// --- No-move popup ------------------------------------------------------------------------------

void NoMovePopup::open() {
  openFrame();
  const bool magic = table_.traits().noMoveMagic;
  noMovePanel = addSprite("NoHintpopup.png", kPanelAt);
  noMoveLabel = engine::Label::createWithTTF(magic ? kMagicNoMoveText : kPlainNoMoveText, "Cartwheel.ttf",
                                             kNoMoveFontSize, {kNoMoveLabelWidth, 0}, engine::HAlign::Left,
                                             engine::VAlign::Top);
  noMoveLabel->setPosition(kNoMoveLabelAt);
  popupLayer_->addChild(noMoveLabel, 0);
  const float* ys = magic ? kMagicNoMoveY : kPlainNoMoveY;
  for (int k = 1; k <= 3; ++k)
    noMoveButtons[static_cast<size_t>(k)] = addSprite(numbered("NoHintBtn_%d.png", k), {kNoMoveX, ys[k]});
  // Button 1 is the magic one. A table without magic still creates it, which keeps the numbering,
  // but hides it; at y 590 it sits only 40 above button 2.
  if (!magic) noMoveButtons[1]->setVisible(false);
  noMoveCloseButton = addSprite("TCloseBtn.png", kNoMoveCloseAt);
  scaleIn();
}

void NoMovePopup::onTouch(engine::Vec2 p) {
  if (hit(noMoveCloseButton.get(), p)) {
    engine::AudioEngine::instance().playEffect("tap button.mp3");
    TableScene::jellyEffect(*noMoveCloseButton);
    table_.setToucheOff(kPopupLock);
    table_.startClock(kCloseClockDelay);
    closeAnimated();
    return;
  }
  // A hidden button is passed over.
  for (int k = 1; k <= 3; ++k) {
    auto& button = noMoveButtons[static_cast<size_t>(k)];
    if (!hit(button.get(), p)) continue;
    press(*button);
    table_.setToucheOff(kPopupLock);
    if (k == 1) {
      magicButton();
      return;
    }
    // Button 2 is the new deal and button 3 the replay. The number cannot be passed on as
    // NewGamePopup::choose does, because 2 would mean kRankDeal.
    table_.newGameChoice = k == 2 ? kNewDeal : kReplay;
    // The restart is under way: the table takes no more touches until the fresh one shows.
    table_.touchesOff();
    closeAnimated([t = &table_] { t->DeleteObjectPosition(); });
    return;
  }
}

void NoMovePopup::magicButton() {
  // With MagicTotal at 0 or below nothing is used and the clock is not started. Otherwise
  // magicUse() runs at once, while MagicFunction() is handed to closeAnimated.
  if (MagicTotal <= 0) {
    // Over this popup, which stays open and gets the touches back when it closes.
    table_.MagicCreate();
    return;
  }
  table_.magicUse();
  table_.startClock(kCloseClockDelay);
  closeAnimated([t = &table_] { t->MagicFunction(); });
}

bool NoMovePopup::onBackKey() {
  closeInstant();
  table_.startClock(kCloseClockDelay);
  return true;
}

}  // namespace table
