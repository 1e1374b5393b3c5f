#include "screens/platform_calls.h"

#include "platform/comman_bridge.h"

namespace screens::platform {

namespace {
// Stands for the ad mediation's field until it is reached.
int promptCounter = 5;
}  // namespace

void requestPackageName() {}
void startAdPlugins() {}
void showReviewPopUp() {}
void giveRate() {}
void removeReviewPopUp() {}
void showExitDialog() {}
int& reviewPromptCounter() { return promptCounter; }
void showFullAd() {}
void showRewardAd() {}
int rewardResult() { return 0; }
void showLoadingBar() {}
void openShareSheet(const char*) {}

}  // namespace screens::platform
