#pragma once

// Everything the screens ask of the platform bridge and the ad mediation, in one place.

namespace screens::platform {

// Splash: the host's identity (answered later by callbacks), then the ad plug-ins.
void requestPackageName();
void startAdPlugins();

// Rating flow and exit dialog.
void showReviewPopUp();
void giveRate();
void removeReviewPopUp();
void showExitDialog();

// Ads.
int& reviewPromptCounter();
void showFullAd();
void showRewardAd();
// 0 pending, 1 rewarded, 2 failed.
int rewardResult();

// Settings panel share.
void showLoadingBar();
void openShareSheet(const char* path);

}  // namespace screens::platform
