// The ad mediation's object, its set-up, the identity conditions, the start of the plug-ins and
// the plug-ins' notifications.

#include "platform/ad_network.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/globals.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "platform/ad_sequences.h"
#include "platform/banner_squeeze.h"
#include "platform/host_activity.h"
#include "platform/platform_settings.h"

namespace {

constexpr int kDefaultAdShowCounter = 50;
constexpr int kDefaultReviewPromptCounter = 5;

const std::vector<std::string> kDefaultBannerSequence{AdNetwork::kAdMob, AdNetwork::kAppLovin, AdNetwork::kStartApp};
const std::vector<std::string> kDefaultFullSequence{AdNetwork::kAdMob, AdNetwork::kUnity, AdNetwork::kAppLovin,
                                                    AdNetwork::kStartApp};

std::shared_ptr<AdNetwork>& slot() {
  static std::shared_ptr<AdNetwork> instance;
  return instance;
}

// The listener the plug-ins are given: every notification is handed to the engine's thread and
// reaches the ad mediation there, if it still exists.
class PostingListener : public platform::AdMobListener, public platform::UnityAdsListener {
 public:
  void onAdMobAdReceived(const std::string& p) override {
    post([p](AdNetwork& n) { n.onAdMobAdReceived(p); });
  }
  void onAdMobAdFailed(const std::string& p, const std::string& e) override {
    post([p, e](AdNetwork& n) { n.onAdMobAdFailed(p, e); });
  }
  void onAdMobWillPresent(const std::string& p) override {
    post([p](AdNetwork& n) { n.onAdMobWillPresent(p); });
  }
  void onAdMobDidDismiss(const std::string& p) override {
    post([p](AdNetwork& n) { n.onAdMobDidDismiss(p); });
  }
  void onAdMobWillDismiss(const std::string& p) override {
    post([p](AdNetwork& n) { n.onAdMobWillDismiss(p); });
  }
  void onAdMobWillLeaveApp(const std::string& p) override {
    post([p](AdNetwork& n) { n.onAdMobWillLeaveApp(p); });
  }
  void onAdMobReward(const std::string& p, const std::string& c, double amount) override {
    post([p, c, amount](AdNetwork& n) { n.onAdMobReward(p, c, amount); });
  }
  void onUnityAdClick(const std::string& p) override {
    post([p](AdNetwork& n) { n.onUnityAdClick(p); });
  }
  void onUnityAdStateChanged(const std::string& p, int from, int to) override {
    post([p, from, to](AdNetwork& n) { n.onUnityAdStateChanged(p, from, to); });
  }
  void onUnityAdReady(const std::string& p) override {
    post([p](AdNetwork& n) { n.onUnityAdReady(p); });
  }
  void onUnityAdError(int error, const std::string& m) override {
    post([error, m](AdNetwork& n) { n.onUnityAdError(error, m); });
  }
  void onUnityAdStart(const std::string& p) override {
    post([p](AdNetwork& n) { n.onUnityAdStart(p); });
  }
  void onUnityAdFinished(const std::string& p, platform::UnityFinishState s) override {
    post([p, s](AdNetwork& n) { n.onUnityAdFinished(p, s); });
  }

 private:
  static void post(std::function<void(AdNetwork&)> work) {
    engine::Director::instance().post([work = std::move(work)] {
      if (AdNetwork* network = AdNetwork::existingInstance()) work(*network);
    });
  }
};

PostingListener& postingListener() {
  static PostingListener listener;
  return listener;
}

}  // namespace

AdNetwork* AdNetwork::getInstance() {
  if (!slot()) {
    // Fields are zero until the set-up runs (a call made from inside it sees the new object).
    slot() = std::make_shared<AdNetwork>();
    slot()->init();
  }
  return slot().get();
}

AdNetwork* AdNetwork::existingInstance() { return slot().get(); }

void AdNetwork::destroyInstance() {
  const auto& plugins = platform::adPlugins();
  if (plugins.admob) plugins.admob->setListener(nullptr);
  if (plugins.unity) plugins.unity->setListener(nullptr);
  slot().reset();
}

AdNetwork::~AdNetwork() = default;

bool AdNetwork::init() {
  auto& store = engine::KeyValueStore::instance();
  // The counter and the three sequences reach the settings file in one write.
  engine::KeyValueStore::Batch batch(store);
  reviewPromptCounter = kDefaultReviewPromptCounter;
  bannerIndex = 0;
  interstitialIndex = 0;

  const int counter = store.getInt("AD_SHOW_COUNTER");
  if (counter < 1) {
    AD_SHOW_COUNTER = kDefaultAdShowCounter;
    store.setInt("AD_SHOW_COUNTER", AD_SHOW_COUNTER);
    store.flush();
  } else {
    AD_SHOW_COUNTER = counter;
  }
  platform::loadSequence(platform::kBannerKeys, kDefaultBannerSequence, bannerAdSequence);
  platform::loadSequence(platform::kInterstitialKeys, kDefaultFullSequence, intertialAdSequence);
  platform::loadSequence(platform::kRewardKeys, kDefaultFullSequence, rewardAdSequence);

  // So that the first interstitial request of the run may show at once.
  lastFullAdTime = engine::Clock::instance().nowSeconds() - AD_SHOW_COUNTER;

  platform::installBannerSqueeze();
  return true;
}

// ---- Identity and start

void AdNetwork::setPackageName() { platform::callStaticVoid("checkAPP"); }

// Evaluated at every use, so an identity the host reports late counts from then on. The values
// themselves are never logged.
bool AdNetwork::checkAdmobDisplay() {
  return platform::identityMatches(CUR_PACKAGE_NAME, platform::settings().packageIdentifier);
}

bool AdNetwork::checkApplovinDisplay() {
  return platform::identityMatches(CUR_APLOVIN_ID, platform::settings().appLovinSdkKey);
}

void AdNetwork::initAdPlugins() {
  const auto& plugins = platform::adPlugins();
  if (checkAdmobDisplay()) {
    if (plugins.admob) plugins.admob->start();
  } else {
    engine::log("AdMob identity does not match: AdMob stays off");
  }
  if (plugins.unity) plugins.unity->start();
  if (plugins.push) plugins.push->start();
}

void AdNetwork::loadAdPlugins() {
  const auto& plugins = platform::adPlugins();
  if (plugins.admob) plugins.admob->setListener(&postingListener());
  if (plugins.unity) plugins.unity->setListener(&postingListener());
  if (checkAdmobDisplay() && plugins.admob) {
    plugins.admob->cache(kInterstitialPlacement);
    plugins.admob->cache(kBannerPlacement);
    plugins.admob->cache(kRewardPlacement);
  }
  showBannerAds();
}

// ---- AdMob notifications

void AdNetwork::onAdMobAdReceived(const std::string& placement) {
  if (placement != kBannerPlacement || !admobBannerRequested) return;
  if (const auto& admob = platform::adPlugins().admob) admob->show(kBannerPlacement);
  completeAdMobBanner();
  admobBannerRequested = false;
}

void AdNetwork::onAdMobAdFailed(const std::string& placement, const std::string& error) {
  if (placement != kBannerPlacement || !admobBannerRequested) return;
  admobBannerRequested = false;
  showBannerAdWithSequence();
}

void AdNetwork::onAdMobWillPresent(const std::string&) {}

void AdNetwork::onAdMobDidDismiss(const std::string& placement) {
  if (placement == kRewardPlacement) onAdMobWillDismiss(placement);
  if (placement == kInterstitialPlacement) whenCloseFullAd();
}

// Closing the reward video before its reward: failed, and the next video is asked for. Both
// dismiss notifications come, so the video may be asked for twice.
void AdNetwork::onAdMobWillDismiss(const std::string& placement) {
  if (placement != kRewardPlacement || rewardResult == kRewardEarned) return;
  rewardResult = kRewardFailed;
  if (const auto& admob = platform::adPlugins().admob) admob->cache(kRewardPlacement);
}

void AdNetwork::onAdMobWillLeaveApp(const std::string&) {}

void AdNetwork::onAdMobReward(const std::string&, const std::string&, double) {
  rewardAdSuccess();
  if (const auto& admob = platform::adPlugins().admob) admob->cache(kRewardPlacement);
}

// ---- Unity Ads notifications

void AdNetwork::onUnityAdClick(const std::string&) {}
void AdNetwork::onUnityAdStateChanged(const std::string&, int, int) {}
void AdNetwork::onUnityAdReady(const std::string&) {}
void AdNetwork::onUnityAdError(int, const std::string&) {}
void AdNetwork::onUnityAdStart(const std::string&) {}

void AdNetwork::onUnityAdFinished(const std::string& placement, platform::UnityFinishState state) {
  if (placement == kUnityRewardPlacement) {
    // Only a video watched to its end pays; skipped or failed is an early close.
    if (state == platform::UnityFinishState::Completed) {
      rewardAdSuccess();
    } else {
      rewardResult = kRewardFailed;
    }
  } else if (placement == kUnityInterstitialPlacement) {
    // Whatever the state, the interstitial has gone.
    whenCloseFullAd();
  }
}
