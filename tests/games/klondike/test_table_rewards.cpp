// Reward videos from the Klondike table through the real ad mediation, with a scripted Unity Ads
// plug-in: 20 coins from the theme shop, one magic from the magic popup, the failure and the
// pending result, and the video popup's own close.

#include <memory>

#include "platform/ad_network.h"
#include "platform/ad_plugins.h"
#include "tests/games/klondike/klondike_fixture.h"
#include "tests/support/platform_doubles.h"

using namespace klondike_testing;

namespace {

constexpr engine::Vec2 kWatch{320, 455};
constexpr engine::Vec2 kVideoClose{585, 750};
constexpr engine::Vec2 kLockedItem{205, 625};  // tab 1, item 2
constexpr engine::Vec2 kUpperOffer{475, 655}, kLowerOffer{475, 475};

class KlondikeRewards : public KlondikeTable {
 protected:
  KlondikeRewards() {
    platform::installAdPlugins({nullptr, unity, nullptr});
    AdNetwork::destroyInstance();
    AdNetwork::getInstance()->loadAdPlugins();
  }
  ~KlondikeRewards() override {
    AdNetwork::destroyInstance();
    platform::installAdPlugins({});
  }
  int result() { return AdNetwork::getInstance()->rewardResult; }
  bool polling() { return k().isScheduled("checkIsAdLoad"); }

  // The shop open with too few coins for item 2, and the coins video offered.
  void offerCoinsVideo() {
    firstLaunchShop(99);
    startPlaying();
    h.tap(hud(3));
    h.advance(0.5);
    h.tap(kLockedItem);
    h.advance(0.5);
    ASSERT_TRUE(k().videoPopupOpen());
  }
  // The magic popup open (no magic left), and its video offer tapped.
  void offerMagicVideo(int videosLeft) {
    MagicTotal = 0;
    rewardRember = videosLeft;
    startPlaying();
    h.tap(k().magicButton->getPosition());
    h.advance(0.5);
    h.tap(kLowerOffer);
    h.advance(0.5);
    ASSERT_TRUE(k().videoPopupOpen());
  }
  void watch() {
    unity->setReady(AdNetwork::kUnityRewardPlacement, true);
    h.tap(kWatch);
  }
  void earned() {
    unity->finish(AdNetwork::kUnityRewardPlacement, platform::UnityFinishState::Completed);
    h.frames(2);
  }

  testing_support::CallLog calls;
  std::shared_ptr<testing_support::ScriptedUnity> unity = std::make_shared<testing_support::ScriptedUnity>(calls);
};

TEST_F(KlondikeRewards, ACoinsVideoFromTheShopPaysTwenty) {
  offerCoinsVideo();
  Klondike& t = k();
  EXPECT_TRUE(h.findByTexture("Watch_Popup_1.png"));
  EXPECT_EQ(t.videoRewardKind, 0);
  watch();
  EXPECT_FALSE(t.touchListener->isEnabled());
  h.advance(0.45);
  EXPECT_TRUE(t.videoPopupOpen());
  EXPECT_FALSE(calls.contains("unity show rewardedVideo"));
  h.advance(0.06);  // 0.5 s: the popup's flag goes and the video starts
  EXPECT_FALSE(t.videoPopupOpen());
  EXPECT_TRUE(t.themePopupOpen());
  EXPECT_TRUE(calls.contains("unity show rewardedVideo"));
  EXPECT_EQ(result(), 0);
  EXPECT_TRUE(polling());
  h.advance(0.3);
  EXPECT_FALSE(t.videoPopup.dimLayer());
  EXPECT_EQ(t.videoPopup.popupLayer()->getScale(), 0.0f);

  h.store().setInt(REWARD_AD, 5);
  earned();
  EXPECT_EQ(Total_Coin, 119);
  EXPECT_EQ(h.store().getInt("Total_Coin"), 119);
  EXPECT_EQ(t.themeShop.coinLabel->getString(), "119");
  EXPECT_EQ(h.store().getInt(REWARD_AD), 0);
  EXPECT_FALSE(polling());
  EXPECT_FALSE(t.clockRunning());  // until the shop closes
  EXPECT_TRUE(t.themePopupOpen());
}

TEST_F(KlondikeRewards, AFailedVideoPaysNothingAndAPendingOneIsPolledOn) {
  offerCoinsVideo();
  h.tap(kWatch);  // no provider has a video
  h.advance(0.6);
  ASSERT_EQ(h.messageBoxes().size(), 1u);
  EXPECT_EQ(h.messageBoxes()[0].title, "No Ads To Display");
  EXPECT_EQ(Total_Coin, 99);
  EXPECT_FALSE(polling());
  EXPECT_EQ(k().videoRewardKind, 0);
  EXPECT_TRUE(k().themePopupOpen());

  // Asked again (the item is still out of reach), a video that never ends keeps the poll going.
  h.advance(0.5);
  h.tap(kLockedItem);
  h.advance(0.5);
  watch();
  h.advance(3);
  EXPECT_TRUE(polling());
  EXPECT_EQ(Total_Coin, 99);
  unity->finish(AdNetwork::kUnityRewardPlacement, platform::UnityFinishState::Skipped);
  h.frames(2);
  EXPECT_FALSE(polling());
  EXPECT_EQ(Total_Coin, 99);
}

TEST_F(KlondikeRewards, TheVideoPopupsCloseLeavesTheShopWithTheTouchesAndTheClockRunning) {
  offerCoinsVideo();
  Klondike& t = k();
  const int clock = timeCouter;
  h.tap(kVideoClose);
  EXPECT_FALSE(t.videoPopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_FALSE(t.videoPopup.dimLayer());
  h.advance(1.05);
  EXPECT_EQ(timeCouter, clock + 1);  // although the shop is still open
  h.tap(598, 855);                   // the shop's close button takes the touch
  EXPECT_EQ(h.stackDepth(), 2u);
}

TEST_F(KlondikeRewards, TheBackKeyClosesTheVideoThenTheShop) {
  offerCoinsVideo();
  Klondike& t = k();
  h.back();
  EXPECT_FALSE(t.videoPopupOpen());
  EXPECT_TRUE(t.themePopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_TRUE(t.clockRunning());
  h.back();
  EXPECT_FALSE(t.themePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_EQ(h.stackDepth(), 1u);
}

TEST_F(KlondikeRewards, AMagicVideoPaysOneMagicAndCountsTheVideosLeft) {
  offerMagicVideo(2);
  Klondike& t = k();
  EXPECT_TRUE(h.findByTexture("Watch_Popup_2.png"));
  EXPECT_EQ(t.videoRewardKind, 1);
  watch();
  h.advance(0.6);
  earned();
  EXPECT_EQ(MagicTotal, 1);
  EXPECT_EQ(h.store().getInt("MagicTotal"), 1);
  EXPECT_EQ(t.magicLabel->getString(), "1");
  EXPECT_EQ(rewardRember, 1);
  EXPECT_EQ(h.store().getInt("rewardRember"), 1);
  EXPECT_EQ(t.magicPopup.magicNoteLabels[2]->getString(), "1 times left today");
  EXPECT_EQ(t.videoRewardKind, 0);
  EXPECT_EQ(Total_Coin, 0);  // no coins
  EXPECT_TRUE(t.clockRunning());
  EXPECT_TRUE(t.magicPopupOpen());
}

TEST_F(KlondikeRewards, TheLastMagicVideoOfTheDaySpendsItsOffer) {
  offerMagicVideo(1);
  Klondike& t = k();
  watch();
  h.advance(0.6);
  earned();
  EXPECT_EQ(rewardRember, 0);
  EXPECT_FALSE(t.clockRunning());
  EXPECT_EQ(t.magicPopup.magicOfferButtons[2]->getTag(), 10);
  h.advance(0.5);
  EXPECT_EQ(t.magicPopup.magicOfferButtons[1]->getPosition(), kUpperOffer);
  EXPECT_EQ(t.magicPopup.magicOfferButtons[2]->getPosition(), kLowerOffer);
  EXPECT_EQ(t.magicPopup.magicBars[1]->getPosition(), engine::Vec2(320, 645));
  EXPECT_EQ(t.magicPopup.magicOfferButtons[2]->getColor(), (engine::Color3B{100, 100, 100}));
  EXPECT_EQ(t.magicPopup.magicNoteLabels[2]->getString(), "14:00:00");  // the harness stands at 10:00
}

}  // namespace
