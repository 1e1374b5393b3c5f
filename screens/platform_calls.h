#pragma once

// Everything the screens ask of the platform bridge and the ad mediation, in one place. The
// default forwards to CommanBridge and AdNetwork; a test puts a recording one in its place.

namespace screens {

class PlatformCalls {
 public:
  virtual ~PlatformCalls() = default;

  // Splash: the host's identity (answered later by callbacks), then the ad plug-ins.
  virtual void setPackageName();
  virtual void initAdPlugins();
  virtual void loadAdPlugins();

  // Rating flow and exit dialog.
  virtual void showReviewPopUp();
  virtual void giveRate();
  virtual void removeReviewPopUp();
  virtual void showExitDialog();

  // Ads: the home screen's visit counter, interstitials, reward videos and their result
  // (0 pending, 1 rewarded, 2 failed).
  virtual int& reviewPromptCounter();
  virtual void showFullAd();
  virtual void showRewardAd();
  virtual int rewardResult();

  // The settings panel's share.
  virtual void showLoadingBar();
  virtual void openShareSheet(const char* path);
};

// The calls in use.
PlatformCalls& platformCalls();
// Puts `calls` in place (null: the bridge again). The caller keeps it alive while it is in place.
void setPlatformCalls(PlatformCalls* calls);

}  // namespace screens
