// The table's popups: their entry points, the order in which they take touches and the back key,
// and the reward-video poll.

#include <algorithm>

#include "app/globals.h"
#include "platform/ad_network.h"
#include "table/table_scene.h"
#include "table/texts.h"
#include "table/theme_names.h"

namespace table {
namespace {
constexpr char kRewardPollKey[] = "checkIsAdLoad";
constexpr float kRewardLock = 0.5f;
}  // namespace

void TableScene::syncPopupFlag() {
  isPoppupOpen = std::any_of(popups_.begin(), popups_.end(), [](const TablePopup* p) { return p->isOpen(); });
}

TablePopup* TableScene::firstOpenPopup() const {
  auto it = std::find_if(popups_.begin(), popups_.end(), [](const TablePopup* p) { return p->isOpen(); });
  return it == popups_.end() ? nullptr : *it;
}

void TableScene::insertPopup(TablePopup& popup, const TablePopup& before) {
  auto it = std::find(popups_.begin(), popups_.end(), &before);
  popups_.insert(it, &popup);
}

void TableScene::routePopupTouch(engine::Vec2 p) {
  TablePopup* popup = firstOpenPopup();
  if (!popup || !popup->popupLayer()) return;
  popup->onTouch(popup->popupLayer()->convertToNodeSpace(convertToWorldSpace(p)));
}

void TableScene::RandumCreate() { newGamePopup.open(); }
void TableScene::NoHintCreate() { noMovePopup.open(); }
void TableScene::ThemeCreate() { themeShop.build(); }
void TableScene::ThemeOpen() { themeShop.open(); }
void TableScene::ThemeChangeIcon(int tab) { themeShop.fill(tab); }
void TableScene::ThemeClose() { themeShop.close(); }
void TableScene::Video_Popup_Create(int kind) { videoPopup.open(kind); }

void TableScene::ThemeTouch(engine::Vec2 p) {
  if (engine::Layer* layer = themeShop.popupLayer()) themeShop.onTouch(layer->convertToNodeSpace(convertToWorldSpace(p)));
}

void TableScene::ThemeChange() {
  if (backgroundSprite) backgroundSprite->setTexture(backgroundImage());
  ThemeChangeCards();
}

void TableScene::WinPopupCreate() {
  // Once per game: a second call would pay twice and push a second ad break.
  if (winPopupOpen()) return;
  winPopup.open();
}

void TableScene::showRewardAd() {
  setToucheOff(kRewardLock);
  AdNetwork::getInstance()->showRewardAd();
  unschedule(kRewardPollKey);
  schedule([this](float) { checkIsAdLoad(); }, kRewardPollKey);
}

void TableScene::checkIsAdLoad() {
  // The mediation's callbacks reach it on this thread, posted to the start of a frame.
  const int result = AdNetwork::getInstance()->rewardResult;
  if (result == AdNetwork::kRewardEarned) {
    if (videoRewardKind == 1) {
      videoRewardKind = 0;
      onMagicVideoReward();
    } else {
      Total_Coin += kVideoCoins;
      storeInt("Total_Coin", Total_Coin);
      themeShop.showCoins();
    }
  } else if (result == AdNetwork::kRewardFailed) {
    videoRewardKind = 0;
  } else {
    return;
  }
  storeInt(REWARD_AD, 0);
  unschedule(kRewardPollKey);
}

}  // namespace table
