#include "platform/ad_network.h"

#include <memory>

namespace {
std::shared_ptr<AdNetwork>& slot() {
  static std::shared_ptr<AdNetwork> instance;
  return instance;
}
}  // namespace

AdNetwork* AdNetwork::getInstance() {
  if (!slot()) {
    slot() = std::make_shared<AdNetwork>();
    slot()->init();
  }
  return slot().get();
}
AdNetwork* AdNetwork::existingInstance() { return slot().get(); }
void AdNetwork::destroyInstance() { slot().reset(); }
AdNetwork::~AdNetwork() = default;
bool AdNetwork::init() {
  reviewPromptCounter = 5;
  return true;
}

void AdNetwork::setPackageName() {}
bool AdNetwork::checkAdmobDisplay() { return false; }
bool AdNetwork::checkApplovinDisplay() { return false; }
void AdNetwork::initAdPlugins() {}
void AdNetwork::loadAdPlugins() {}
void AdNetwork::showRewardAd() { rewardResult = kRewardFailed; }
void AdNetwork::showRewardAdWithSequence() {}
void AdNetwork::showAdMobRewardAd() {}
void AdNetwork::showUnityRewardAd() {}
void AdNetwork::showAppLovinRewardAd() {}
void AdNetwork::showStartAppRewardAd() {}
void AdNetwork::rewardAdSuccess() {}
void AdNetwork::rewardAdFailed() {}
void AdNetwork::showFullAd() {}
void AdNetwork::showFullAdWithSequence() {}
void AdNetwork::showAdMobFullAd() {}
void AdNetwork::showUnityFullAd() {}
void AdNetwork::showAppLovinFullAd() {}
void AdNetwork::showStartAppFullAd() {}
void AdNetwork::whenCloseFullAd() {}
void AdNetwork::showBannerAds() {}
void AdNetwork::showBannerAd() {}
void AdNetwork::showBannerAdWithSequence() {}
void AdNetwork::showAdMobBannerAd() {}
void AdNetwork::showAppLovinBannerAd() {}
void AdNetwork::showStartAppBannerAd() {}
void AdNetwork::hideStartAppBannerAd() {}
void AdNetwork::hideAppLovinBannerAd() {}
void AdNetwork::setViewScaleRatio(float, int) {}
void AdNetwork::resetViewScale() {}
void AdNetwork::onHostBannerHeight(float) {}
void AdNetwork::getAdValues() {}
void AdNetwork::onHttpRequestCompleted(platform::HttpClient*, const platform::HttpResponse&) {}
void AdNetwork::onAdMobAdReceived(const std::string&) {}
void AdNetwork::onAdMobAdFailed(const std::string&, const std::string&) {}
void AdNetwork::onAdMobWillPresent(const std::string&) {}
void AdNetwork::onAdMobDidDismiss(const std::string&) {}
void AdNetwork::onAdMobWillDismiss(const std::string&) {}
void AdNetwork::onAdMobWillLeaveApp(const std::string&) {}
void AdNetwork::onAdMobReward(const std::string&, const std::string&, double) {}
void AdNetwork::onUnityAdClick(const std::string&) {}
void AdNetwork::onUnityAdStateChanged(const std::string&, int, int) {}
void AdNetwork::onUnityAdReady(const std::string&) {}
void AdNetwork::onUnityAdError(int, const std::string&) {}
void AdNetwork::onUnityAdStart(const std::string&) {}
void AdNetwork::onUnityAdFinished(const std::string&, platform::UnityFinishState) {}
void AdNetwork::completeAdMobBanner() {}
void AdNetwork::logSequences(bool) {}
