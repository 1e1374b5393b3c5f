#pragma once

// The one object through which the game reaches the host and the platform's services. It is a
// layer that is never shown: made on first use and kept for the life of the process.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/layer.h"

class CommanBridge : public engine::Layer {
 public:
  // The bridge, made and set up on the first call; never fails.
  static CommanBridge* getInstance();

  CommanBridge() = default;
  ~CommanBridge() override;
  bool init();

  // Makes a screen-side overlay node; null when it cannot be made. The screens register them, so
  // the bridge shows the rate popup and the daily wheel without knowing their classes. An empty
  // factory forgets the registered one.
  using OverlayFactory = std::function<engine::NodePtr()>;
  static void setRatePopupFactory(OverlayFactory factory);
  static void setDailyRewardFactory(OverlayFactory factory);

  // The overlays' names and z-order on the running scene.
  static constexpr const char* kRatePopupName = "RatePopup";
  static constexpr const char* kDailyRewardName = "DailyReward";
  static constexpr int kOverlayZOrder = 5000;

  // ---- The ad mediation's front (AdNetwork does the work)

  // Asks the host to report its identity.
  void setPackageName();
  void initAdPlugins();
  void loadAdPlugins();
  void showFullAd();
  void setViewScaleRatio(float ratio, int source);
  // These four do nothing: banners and reward videos are AdNetwork's.
  void showBannerAd();
  void hideBannerAd();
  void showRewardAd();
  void LikeFaceBookPage();

  // ---- Host services

  // Music and effects silent; neither stored switch changes.
  void volumeOff();
  // Only while the music switch is on: music 0.1 and effects 1.0, whatever the sound switch.
  void volumeOn();
  bool getBoolValue(const std::string& key);
  void setBoolValue(const std::string& key, bool value);
  // The host's exit dialog.
  void showExitDialog();
  // True only when the host answers that a network is up.
  bool isInternetConnected();
  void showNetworkErrorMessage();
  // When connected, opens the link (or the maker's page) with the link opener; else the host's
  // network message.
  void openLink(const std::string& link);
  void showMoreApps();
  void showLoadingBar();
  void openShareSheet(const std::string& imagePath);
  void shareDone();
  // The daily wheel as an overlay "DailyReward" on the running scene.
  void showDailyReward();
  void removeDailyReward();

  // ---- Rating

  // Shows the rate popup "RatePopup" while the player has not rated and a network is up.
  void showReviewPopUp();
  // Opens the store page; when it opened, the popup goes and the player is never asked again.
  void giveRate();
  // Closes the popup without rating; isReviewRunning clears 0.3 s later.
  void Remove_ReviewPopUP();
  // The review mail and the support mail, falling back to the store page.
  void contactUs();
  void openSupportMail();

  // ---- Clock and dates (comman_bridge_timers.cpp)

  // Wall-clock milliseconds since the epoch: the clock the stored timer end times come from, so
  // they compare across restarts.
  int64_t getCurrentTime();
  // Today's local date as DDMMYYYY.
  int getCurrentDate();
  int64_t getHoursToMilisecond(int hours);
  // "HH:MM:SS", each part at least two digits.
  std::string getSecondsToHoures(int64_t milliseconds);
  // Days from the first DDMMYYYY date to the second, counting months as 30 days and years as
  // 365; -1 when the second lies before the first.
  int getDayDiffrent(int firstDate, int secondDate);
  bool isTimeToGetReward();

  // ---- Reward-video and spin cool-downs, kept as duration and end time (ms) in the globals
  // and in the keys of the same names; every change is stored and flushed at once.

  void startRewardAdTimer(int hours);
  void pauseRewardAdTimer();
  void resumeRewardAdTimer();
  void stopRewardAdTimer();
  void reduceRewardAdTimerHours(int hours);

  void startSpinTimer(int hours);
  void pauseSpinTimer();
  void resumeSpinTimer();
  void stopSpinTimer();
  void addSpinTimerHours(int hours);
};
