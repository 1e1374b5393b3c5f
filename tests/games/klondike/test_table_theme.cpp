// The theme shop on the Klondike table: the grid of a first launch, buying and choosing, the taps
// that do nothing, the close button's theme change by Klondike's face rule and its ad break, and
// the back key's close that applies nothing.

#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

constexpr engine::Vec2 kTab[4] = {{}, {123, 790}, {317, 790}, {518, 790}};
constexpr engine::Vec2 kClose{598, 855};
constexpr float kItemX[5] = {90, 205, 320, 435, 550};
engine::Vec2 item(int i) { return {kItemX[(i - 1) % 5], i <= 5 ? 625.0f : 405.0f}; }

class KlondikeShop : public KlondikeTable {
 protected:
  void openShop(int coins) {
    firstLaunchShop(coins);
    startPlaying();
    play(stockPoint());  // a waste group is shown
    h.tap(hud(3));
    h.advance(0.5);
  }
  table::ThemeShop& shop() { return k().themeShop; }
};

TEST_F(KlondikeShop, AFirstLaunchShowsTheEvenItemsLockedAndTheFirstChosen) {
  openShop(100);
  EXPECT_TRUE(k().themePopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_EQ(shop().popupLayer()->getScale(), 1.0f);
  EXPECT_EQ(shop().popupLayer()->getLocalZOrder(), 250);
  EXPECT_EQ(shop().coinLabel->getString(), "100");
  EXPECT_EQ(shop().themeTabs[1]->describeTexture(), "Theme_Btn_1_1.png");
  EXPECT_EQ(shop().themeTabs[1]->getLocalZOrder(), 10);
  EXPECT_EQ(shop().themeTabs[2]->getLocalZOrder(), 2);
  for (int i = 1; i <= 10; ++i) {
    const auto& icon = shop().themeIcons[static_cast<size_t>(i)];
    EXPECT_EQ(icon->describeTexture(), "Card_Icon_1_" + std::to_string(i) + ".png");
    EXPECT_EQ(icon->getTag(), i % 2 == 0 ? 10 : 0) << i;
    EXPECT_EQ(icon->getChildrenCount(), i % 2 == 0 ? 1u : 0u) << i;
  }
  EXPECT_TRUE(h.findByText("100", shop().themeIcons[2].get()));
  EXPECT_EQ(shop().themeGlow->getPosition(), item(1));
  EXPECT_EQ(shop().themeGlow->describeTexture(), "Card_Glow_1.png");
  // It pulses between 150 and 255, 2 s a cycle.
  int low = 255, high = 0;
  for (int i = 0; i < 150; ++i) {
    h.frame();
    low = std::min<int>(low, shop().themeGlow->getOpacity());
    high = std::max<int>(high, shop().themeGlow->getOpacity());
  }
  EXPECT_EQ(low, 150);
  EXPECT_EQ(high, 255);
}

TEST_F(KlondikeShop, BuyingWithExactlyThePriceAndNotWithLess) {
  openShop(100);
  h.tap(item(2));
  EXPECT_EQ(Total_Coin, 0);
  EXPECT_EQ(h.store().getInt("Total_Coin"), 0);
  EXPECT_EQ(shop().coinLabel->getString(), "0");
  EXPECT_EQ(Theame_Card[1], 2);
  EXPECT_FALSE(h.store().getBool("Theame_Card_1_2"));
  EXPECT_EQ(h.store().getInt("Theame_Card_int_1"), 2);
  EXPECT_EQ(shop().themeIcons[2]->getTag(), 0);
  EXPECT_EQ(shop().themeIcons[2]->getChildrenCount(), 0u);
  EXPECT_EQ(shop().themeGlow->getPosition(), item(2));

  // Now short of coins: the coins video is offered, nothing else changes.
  h.advance(0.5);
  h.tap(item(4));
  EXPECT_TRUE(k().videoPopupOpen());
  EXPECT_TRUE(h.findByTexture("Watch_Popup_1.png"));
  EXPECT_EQ(Theame_Card[1], 2);
  EXPECT_TRUE(h.store().getBool("Theame_Card_1_4"));
  EXPECT_EQ(shop().themeIcons[4]->getTag(), 10);
  EXPECT_EQ(Total_Coin, 0);
}

TEST_F(KlondikeShop, TheChosenItemTheShownTabAndAnOutsideTapDoNothing) {
  openShop(100);
  const size_t sounds = h.sounds().size();
  h.tap(item(1));
  h.tap(kTab[1]);
  h.tap(20, 1000);
  EXPECT_EQ(h.sounds().size(), sounds);
  EXPECT_TRUE(k().themePopupOpen());
  EXPECT_TRUE(k().touchListener->isEnabled());  // and no lock either
}

TEST_F(KlondikeShop, ATabRoundTripShowsWhatWasBought) {
  openShop(300);
  h.tap(kTab[2]);
  EXPECT_EQ(shop().themeTab, 2);
  EXPECT_EQ(shop().themeTabs[2]->describeTexture(), "Theme_Btn_2_1.png");
  EXPECT_EQ(shop().themeTabs[1]->describeTexture(), "Theme_Btn_1.png");
  EXPECT_EQ(shop().themeIcons[1]->describeTexture(), "Card_Icon_2_1.png");
  h.advance(0.5);
  h.tap(item(6));
  EXPECT_EQ(Theame_Card[2], 6);
  h.advance(0.5);
  h.tap(kTab[3]);
  h.advance(0.5);
  h.tap(kTab[2]);
  EXPECT_EQ(shop().themeIcons[6]->getTag(), 0);
  EXPECT_EQ(shop().themeIcons[6]->getChildrenCount(), 0u);
  EXPECT_EQ(shop().themeIcons[8]->getTag(), 10);
  EXPECT_EQ(shop().themeGlow->getPosition(), item(6));
  EXPECT_EQ(Total_Coin, 200);
}

TEST_F(KlondikeShop, TheCloseButtonRetexturesEveryCardByKlondikesRuleBehindAnAdBreak) {
  openShop(100);
  Klondike& t = k();
  // Faces 3, backs 5, background 7: all owned at a first launch.
  h.tap(item(3));
  h.advance(0.5);
  h.tap(kTab[2]);
  h.advance(0.5);
  h.tap(item(5));
  h.advance(0.5);
  h.tap(kTab[3]);
  h.advance(0.5);
  h.tap(item(7));
  h.advance(0.5);
  const int clock = timeCouter;
  h.tap(kClose);
  EXPECT_EQ(t.backgroundSprite->describeTexture(), "Play_bg_7.png");
  for (int n = 1; n <= 52; ++n) {
    const CardDataType& c = t.card(n);
    const bool shownGroup = std::find(t.wasteGroups[1].begin(), t.wasteGroups[1].end(), n) != t.wasteGroups[1].end();
    const bool face = c._isReverse || shownGroup || std::find(t.opened.begin(), t.opened.end(), n) != t.opened.end();
    const std::string want = face ? "Play_Card_3_" + std::to_string(c._suit) + "_" + std::to_string(c._value) + ".png"
                                  : std::string("Back_Img_5.png");
    EXPECT_EQ(t.cardSprites[n]->describeTexture(), want) << n;
  }
  EXPECT_EQ(t.cardSprites[t.wasteGroups[1][1]]->describeTexture().rfind("Play_Card_3_", 0), 0u);  // shown, not playable
  EXPECT_EQ(t.cardSprites[t.wasteGroups[2][0]]->describeTexture(), "Back_Img_5.png");

  // The ad break covers the table; the shop is hidden once it is back.
  h.frame();
  EXPECT_TRUE(IsPageCHange);
  EXPECT_EQ(h.stackDepth(), 2u);
  ASSERT_EQ(waitFor<Klondike>(15), &t);
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_FALSE(IsPageCHange);
  h.advance(0.5);
  EXPECT_FALSE(t.themePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_EQ(shop().popupLayer()->getScale(), 0.0f);
  EXPECT_EQ(shop().dimLayer()->getScale(), 0.0f);
  h.advance(0.6);
  EXPECT_EQ(timeCouter, clock + 1);  // the clock restarted with the close
  EXPECT_TRUE(t.touchListener->isEnabled());
}

TEST_F(KlondikeShop, TheBackKeyClosesTheShopAndAppliesNothing) {
  openShop(100);
  Klondike& t = k();
  const int clock = timeCouter;
  h.advance(2);
  EXPECT_EQ(timeCouter, clock);  // the clock stands still while the shop is open
  h.tap(kTab[3]);
  h.advance(0.5);
  h.tap(item(3));
  ASSERT_EQ(Theame_Card[3], 3);
  h.back();
  EXPECT_FALSE(t.themePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_EQ(shop().popupLayer()->getScale(), 0.0f);
  EXPECT_EQ(t.backgroundSprite->describeTexture(), "Play_bg_1.png");
  EXPECT_EQ(h.stackDepth(), 1u);  // no ad break
  h.advance(1.0);
  EXPECT_EQ(timeCouter, clock + 1);

  // Opened again: tab 1, whatever tab it was closed on.
  h.tap(hud(3));
  EXPECT_EQ(shop().themeTab, 1);
  EXPECT_EQ(shop().themeIcons[1]->describeTexture(), "Card_Icon_1_1.png");
}

}  // namespace
