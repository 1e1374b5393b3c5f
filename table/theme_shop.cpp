/*
 * Runs a coin shop whose panel is laid out once and then refilled with one tab's ten items at a
 * time. A touch is tried on the close button, then the tabs, then the items; a tapped item is
 * chosen outright, bought, or, when the coins fall short, answered with the reward-video popup.
 * The icon's tag carries the locked state from the filling to the tap. Balance, choices and prices
 * live outside the shop, and build must run before open or a touch, as both use its sprites.
 */
#include "table/theme_shop.h"

#include <string>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "table/texts.h"
#include "table/screen_links.h"
#include "table/table_scene.h"
#include "table/theme_names.h"

namespace table {
namespace {

constexpr engine::Vec2 kPanelAt{320, 568};
constexpr float kTabX[kThemeTabs + 1] = {0, 123, 317, 518};
constexpr float kTabY = 790;
constexpr int kSelectedTabZ = 10;
constexpr engine::Vec2 kCloseAt{598, 855};
constexpr engine::Vec2 kCoinPanelAt{310, 1090};
constexpr float kCoinLabelX = 130;
constexpr float kItemX[5] = {90, 205, 320, 435, 550};
constexpr float kUpperRowY = 625, kLowerRowY = 405;
constexpr float kBadgeY = 10, kPriceX = 70;
constexpr uint8_t kGlowLow = 150, kGlowHigh = 255;
constexpr float kGlowFade = 1.0f;
constexpr float kDimScaleIn = 0.1f;
constexpr float kCloseLock = 1.0f;
constexpr float kCloseFlagAfter = 0.3f;
constexpr float kCloseHideAfter = 0.2f, kCloseHide = 0.2f;

// Items count from 1, five to a row: item 7 gives (7 - 1) % 5 = 1, so x is 205, and being above 5
// it lies in the lower row.
engine::Vec2 itemAt(int item) {
  return {kItemX[(item - 1) % 5], item <= 5 ? kUpperRowY : kLowerRowY};
}

// The stored flag means "still to be bought": true shows the price badge, and a purchase writes
// false under the same key.
bool locked(int tab, int item) { return engine::KeyValueStore::instance().getBool(numbered("Theame_Card_%d_%d", tab, item)); }

}  // namespace

void ThemeShop::build() {
  addLayers(0);
  themePanel = addSprite("Themespopup.png", kPanelAt);
  for (int k = 1; k <= kThemeTabs; ++k)
    themeTabs[static_cast<size_t>(k)] = addSprite(numbered("Theme_Btn_%d.png", k), {kTabX[k], kTabY}, 1, 4 - k);
  // Must follow the loop above, since it sets the texture and z-order of every tab sprite.
  selectTab(1);
  themeCloseButton = addSprite("TCloseBtn.png", kCloseAt);
  coinPanel = addSprite("Coin_panel.png", kCoinPanelAt);
  coinLabel = engine::Label::createWithTTF("10000", "Cartwheel.ttf", 35);
  coinLabel->setPosition(kCoinLabelX, coinPanel->getContentSize().height / 2);
  coinPanel->addChild(coinLabel, 0);
  showCoins();
}

void ThemeShop::showCoins() {
  // The label exists only once build has run; before that the call does nothing.
  if (coinLabel) coinLabel->setString(intText(Total_Coin));
}

void ThemeShop::selectTab(int tab) {
  themeTab = tab;
  for (int k = 1; k <= kThemeTabs; ++k) {
    engine::Sprite& t = *themeTabs[static_cast<size_t>(k)];
    t.setTexture(numbered(k == tab ? "Theme_Btn_%d_1.png" : "Theme_Btn_%d.png", k));
    // Unselected tabs keep falling z-orders 3, 2 and 1, so an earlier tab overlaps a later one,
    // and the selected tab at 10 lies over both others.
    t.setLocalZOrder(k == tab ? kSelectedTabZ : 4 - k);
  }
}

void ThemeShop::open() {
  markOpen();
  if (auto dim = dimLayer_.lock()) {
    dim->runAction(engine::EaseElasticInOut::create(engine::ScaleTo::create(kDimScaleIn, BackgroundScale), kElasticPeriod));
  }
  popupLayer_->runAction(
      engine::EaseElasticInOut::create(engine::ScaleTo::create(table_.traits().themeScaleIn, 1.0f), kElasticPeriod));
  table_.setToucheOff(kPopupLock);
  // Each opening starts on the first tab, whichever was showing at the last close. selectTab
  // changes only the tab buttons, so fill has to follow with the same number.
  selectTab(1);
  fill(1);
}

// Replaces all ten icons, removing the previous tab's sprites first so they do not pile up on the
// panel. The tab passed here should equal themeTab, which the touch code uses to look up prices
// and choices.
void ThemeShop::fill(int tab) {
  for (int i = 1; i <= kThemeItems; ++i) {
    auto& icon = themeIcons[static_cast<size_t>(i)];
    if (icon) icon->removeFromParent();
    icon = addSprite(numbered("Card_Icon_%d_%d.png", tab, i), itemAt(i));
    icon->setTag(0);
    if (locked(tab, i)) {
      auto badge = engine::Sprite::create("Card_Coin_poup.png");
      badge->setPosition(icon->getContentSize().width / 2, kBadgeY);
      icon->addChild(badge, 0);
      auto price = engine::Label::createWithTTF(intText(table_.themePrice[static_cast<size_t>(tab)][static_cast<size_t>(i)]),
                                                "Cartwheel.ttf", 25);
      price->setPosition(kPriceX, badge->getContentSize().height / 2);
      badge->addChild(price, 0);
      icon->setTag(kThemeLocked);
    }
  }
  if (themeGlow) themeGlow->removeFromParent();
  // The glow is made anew because its image depends on the tab. It is created without a position
  // and moved at once to the tab's chosen item.
  themeGlow = addSprite(numbered("Card_Glow_%d.png", tab), {});
  placeGlow(themeIndex(tab));
  // One pulse lasts two seconds: a second down to opacity 150, a second back up to 255.
  themeGlow->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::FadeTo::create(kGlowFade, kGlowLow), engine::FadeTo::create(kGlowFade, kGlowHigh)})));
}

void ThemeShop::placeGlow(int item) { themeGlow->setPosition(itemAt(item)); }

void ThemeShop::onTouch(engine::Vec2 p) {
  if (hit(themeCloseButton.get(), p)) {
    closeWithButton();
    return;
  }
  for (int k = 1; k <= kThemeTabs; ++k) {
    if (k == themeTab || !hit(themeTabs[static_cast<size_t>(k)].get(), p)) continue;
    press(*themeTabs[static_cast<size_t>(k)]);
    table_.setToucheOff(kPopupLock);
    selectTab(k);
    fill(k);
    // Leaves only the tab loop, so the same point is still tested against the icons just filled
    // in.
    break;
  }
  for (int j = 1; j <= kThemeItems; ++j) {
    // The item already in use is skipped, so tapping it neither sounds nor stores anything. The
    // clamped index is compared, which matches where the glow stands.
    if (j == themeIndex(themeTab) || !hit(themeIcons[static_cast<size_t>(j)].get(), p)) continue;
    pick(j);
    return;
  }
}

void ThemeShop::pick(int item) {
  engine::Sprite& icon = *themeIcons[static_cast<size_t>(item)];
  press(icon);
  table_.setToucheOff(kPopupLock);
  const int tab = themeTab;
  if (icon.getTag() == kThemeLocked) {
    const int price = table_.themePrice[static_cast<size_t>(tab)][static_cast<size_t>(item)];
    // A balance equal to the price is enough. When it falls short, nothing has been spent or
    // stored yet, and the shop stays as it was beneath the video popup.
    if (price > Total_Coin) {
      table_.Video_Popup_Create(kVideoForCoins);
      return;
    }
    // A purchase also chooses the item. With 500 coins and a price of 200, the balance becomes
    // 300, is shown and stored, and the glow moves to the new item.
    Total_Coin -= price;
    Theame_Card[tab] = item;
    showCoins();
    storeInt("Total_Coin", Total_Coin);
    placeGlow(item);
    storeBool(numbered("Theame_Card_%d_%d", tab, item), false);
    // Takes away the badge with its price label. With the tag back at 0, a later tap in this
    // filling takes the free path below instead of charging again.
    icon.removeAllChildren();
    icon.setTag(0);
    storeInt(numbered("Theame_Card_int_%d", tab), item);
    return;
  }
  Theame_Card[tab] = item;
  placeGlow(item);
  storeInt(numbered("Theame_Card_int_%d", tab), item);
}

void ThemeShop::closeWithButton() {
  press(*themeCloseButton);
  table_.setToucheOff(kCloseLock);
  table_.startClock(kCloseClockDelay);
  // The ad break covers the table at once; these run on once it is back.
  clearFlagAfter(kCloseFlagAfter);
  // Each call builds a new sequence, so the panel and the dimming layer get one of their own: a
  // 0.2 s wait, then a 0.2 s shrink to nothing.
  auto hide = [] {
    return engine::Sequence::create({engine::DelayTime::create(kCloseHideAfter), engine::ScaleTo::create(kCloseHide, 0)});
  };
  popupLayer_->runAction(hide());
  if (auto dim = dimLayer_.lock()) dim->runAction(hide());
  // Applied before the loading screen is pushed, so the table already wears the chosen themes when
  // it shows again.
  table_.ThemeChange();
  IsPageCHange = true;
  engine::Director::instance().pushScene(createLoadingScreen());
}

void ThemeShop::close() {
  setOpen(false);
  // A scale-in still running would go on setting the scale and bring the panel back, so the
  // actions stop before the scale goes to 0.
  popupLayer_->stopAllActions();
  popupLayer_->setScale(0);
  if (auto dim = dimLayer_.lock()) {
    dim->stopAllActions();
    dim->setScale(0);
  }
  table_.startClock(kCloseClockDelay);
}

bool ThemeShop::onBackKey() {
  close();
  return true;
}

}  // namespace table
