#pragma once

// The ad plug-in layer: AdMob and Unity Ads behind small interfaces of our own, and a push
// service that is only started. The host program installs the plug-ins before the game starts
// them (the desktop its stand-ins, tests their doubles); a plug-in that is not installed has
// nothing available, nothing ready and ignores every call.
//
// A plug-in may notify its listener from any thread. The listener the ad mediation registers
// posts each notification to the engine's thread, where it is handled at the start of the next
// frame.

#include <memory>
#include <string>

namespace platform {

class AdMobListener {
 public:
  virtual ~AdMobListener() = default;
  virtual void onAdMobAdReceived(const std::string& placement) = 0;
  virtual void onAdMobAdFailed(const std::string& placement, const std::string& error) = 0;
  virtual void onAdMobWillPresent(const std::string& placement) = 0;
  virtual void onAdMobDidDismiss(const std::string& placement) = 0;
  virtual void onAdMobWillDismiss(const std::string& placement) = 0;
  virtual void onAdMobWillLeaveApp(const std::string& placement) = 0;
  virtual void onAdMobReward(const std::string& placement, const std::string& currency, double amount) = 0;
};

class AdMobPlugin {
 public:
  virtual ~AdMobPlugin() = default;
  virtual void start() = 0;
  // Null stops the notifications.
  virtual void setListener(AdMobListener* listener) = 0;
  // Asks the placement to load in the background. Also allowed before start().
  virtual void cache(const std::string& placement) = 0;
  virtual bool isAvailable(const std::string& placement) = 0;
  virtual void show(const std::string& placement) = 0;
  // The banner's current height in window pixels.
  virtual int bannerHeightPx() = 0;
};

enum class UnityFinishState { Error, Skipped, Completed };

class UnityAdsListener {
 public:
  virtual ~UnityAdsListener() = default;
  virtual void onUnityAdClick(const std::string& placement) = 0;
  virtual void onUnityAdStateChanged(const std::string& placement, int oldState, int newState) = 0;
  virtual void onUnityAdReady(const std::string& placement) = 0;
  virtual void onUnityAdError(int error, const std::string& message) = 0;
  virtual void onUnityAdStart(const std::string& placement) = 0;
  virtual void onUnityAdFinished(const std::string& placement, UnityFinishState state) = 0;
};

class UnityAdsPlugin {
 public:
  virtual ~UnityAdsPlugin() = default;
  virtual void start() = 0;
  virtual void setListener(UnityAdsListener* listener) = 0;
  virtual bool isReady(const std::string& placement) = 0;
  virtual void show(const std::string& placement) = 0;
};

class PushService {
 public:
  virtual ~PushService() = default;
  virtual void start() = 0;
};

// The installed plug-ins; any may be null.
struct AdPlugins {
  std::shared_ptr<AdMobPlugin> admob;
  std::shared_ptr<UnityAdsPlugin> unity;
  std::shared_ptr<PushService> push;
};

void installAdPlugins(AdPlugins plugins);
const AdPlugins& adPlugins();

}  // namespace platform
