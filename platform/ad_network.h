#pragma once

// The ad mediation: banners, interstitials and reward videos over four networks. AdMob and Unity
// Ads are reached through the ad plug-in layer, AppLovin and StartApp through the host activity.
// For each kind of ad an ordered provider sequence is kept in the key-value store; a request
// walks it and moves on whenever a provider cannot show its ad.
//
// One object, made and set up on first use and never shown. Everything here runs on the engine's
// thread: host callbacks and plug-in notifications are posted to it.

#include <cstdint>
#include <string>

#include "engine/layer.h"
#include "platform/ad_plugins.h"
#include "platform/http_client.h"

class AdNetwork : public engine::Layer, public platform::AdMobListener, public platform::UnityAdsListener {
 public:
  // The provider names, compared whole and case-sensitively.
  static constexpr const char* kAdMob = "ADMOB";
  static constexpr const char* kUnity = "UNITY";
  static constexpr const char* kAppLovin = "APPLOVIN";
  static constexpr const char* kStartApp = "STARTAPP";
  // Placements.
  static constexpr const char* kBannerPlacement = "home";           // AdMob
  static constexpr const char* kInterstitialPlacement = "gameover";  // AdMob
  static constexpr const char* kRewardPlacement = "rewarded";        // AdMob
  static constexpr const char* kUnityInterstitialPlacement = "video";
  static constexpr const char* kUnityRewardPlacement = "rewardedVideo";

  // rewardResult values.
  static constexpr int kRewardPending = 0;
  static constexpr int kRewardEarned = 1;
  static constexpr int kRewardFailed = 2;

  // The object, made and set up (stored sequences and interval read) on the first call.
  static AdNetwork* getInstance();
  // The object if it was made, else null; never makes it.
  static AdNetwork* existingInstance();
  // Drops the object so that the next getInstance() makes and sets up a new one (tests; a host
  // that launches twice in one process).
  static void destroyInstance();

  AdNetwork() = default;
  ~AdNetwork() override;
  bool init();

  // ---- Fields (all zero until the set-up)
  int reviewPromptCounter = 0;  // the home screen's visit counter; 5 after the set-up
  int64_t lastFullAdTime = 0;   // seconds: when the last interstitial was shown or closed
  int64_t nowTime = 0;          // seconds: the time of the current interstitial request or close
  uint64_t interstitialIndex = 0;
  uint64_t bannerIndex = 0;
  uint64_t rewardIndex = 0;
  int bannerShown = 0;   // 1 once the AdMob banner is up
  int rewardResult = 0;  // 0 pending, 1 rewarded, 2 failed or closed early; the scenes poll it
  bool admobBannerRequested = false;

  // ---- Start
  // Asks the host to report its identity ("checkAPP").
  void setPackageName();
  // The identity conditions, evaluated at every use.
  bool checkAdmobDisplay();
  bool checkApplovinDisplay();
  void initAdPlugins();
  void loadAdPlugins();

  // ---- Reward videos
  void showRewardAd();
  void showRewardAdWithSequence();
  void showAdMobRewardAd();
  void showUnityRewardAd();
  void showAppLovinRewardAd();
  void showStartAppRewardAd();
  void rewardAdSuccess();
  void rewardAdFailed();

  // ---- Interstitials
  void showFullAd();
  void showFullAdWithSequence();
  void showAdMobFullAd();
  void showUnityFullAd();
  void showAppLovinFullAd();
  void showStartAppFullAd();
  void whenCloseFullAd();

  // ---- Banners and the banner squeeze
  void showBannerAds();
  void showBannerAd();  // the same as showBannerAds
  void showBannerAdWithSequence();
  void showAdMobBannerAd();
  void showAppLovinBannerAd();
  void showStartAppBannerAd();
  void hideStartAppBannerAd();
  void hideAppLovinBannerAd();
  // source 1: the AdMob banner; 2: a host report.
  void setViewScaleRatio(float ratio, int source);
  // Animates the running scene to the stored "AdScaleRatio".
  void resetViewScale();
  // The host's banner report: heightPx in window pixels, measured against CurscreenSize.
  void onHostBannerHeight(float heightPx);

  // ---- Ad settings fetch
  void getAdValues();
  void onHttpRequestCompleted(platform::HttpClient* client, const platform::HttpResponse& response);

  // ---- AdMob listener
  void onAdMobAdReceived(const std::string& placement) override;
  void onAdMobAdFailed(const std::string& placement, const std::string& error) override;
  void onAdMobWillPresent(const std::string& placement) override;
  void onAdMobDidDismiss(const std::string& placement) override;
  void onAdMobWillDismiss(const std::string& placement) override;
  void onAdMobWillLeaveApp(const std::string& placement) override;
  void onAdMobReward(const std::string& placement, const std::string& currency, double amount) override;

  // ---- Unity Ads listener
  void onUnityAdClick(const std::string& placement) override;
  void onUnityAdStateChanged(const std::string& placement, int oldState, int newState) override;
  void onUnityAdReady(const std::string& placement) override;
  void onUnityAdError(int error, const std::string& message) override;
  void onUnityAdStart(const std::string& placement) override;
  void onUnityAdFinished(const std::string& placement, platform::UnityFinishState state) override;

 private:
  void completeAdMobBanner();
  void logSequences(bool withReward);
};
