/*
 * Gives the screens one object through which they reach the ad network and the platform bridge,
 * and lets another object take its place. Callers fetch it through platformCalls() at each use, so
 * a swap takes effect with the next call.
 */
#include "screens/platform_calls.h"

#include "platform/ad_network.h"
#include "platform/comman_bridge.h"

namespace screens {

namespace {
PlatformCalls bridgeCalls;
PlatformCalls* inUse = &bridgeCalls;
}  // namespace

PlatformCalls& platformCalls() { return *inUse; }
// Keeps the bare pointer without owning it, so the object must live until another is set; null
// brings the default back.
void setPlatformCalls(PlatformCalls* calls) { inUse = calls ? calls : &bridgeCalls; }

void PlatformCalls::setPackageName() { CommanBridge::getInstance()->setPackageName(); }
void PlatformCalls::initAdPlugins() { CommanBridge::getInstance()->initAdPlugins(); }
void PlatformCalls::loadAdPlugins() { CommanBridge::getInstance()->loadAdPlugins(); }
void PlatformCalls::showReviewPopUp() { CommanBridge::getInstance()->showReviewPopUp(); }
void PlatformCalls::giveRate() { CommanBridge::getInstance()->giveRate(); }
void PlatformCalls::removeReviewPopUp() { CommanBridge::getInstance()->Remove_ReviewPopUP(); }
void PlatformCalls::showExitDialog() { CommanBridge::getInstance()->showExitDialog(); }
// Returns a reference, so the home screen counts its visits directly in the ad network's field;
// rewardResult hands out a copy.
int& PlatformCalls::reviewPromptCounter() { return AdNetwork::getInstance()->reviewPromptCounter; }
void PlatformCalls::showFullAd() { AdNetwork::getInstance()->showFullAd(); }
void PlatformCalls::showRewardAd() { AdNetwork::getInstance()->showRewardAd(); }
int PlatformCalls::rewardResult() { return AdNetwork::getInstance()->rewardResult; }
void PlatformCalls::showLoadingBar() { CommanBridge::getInstance()->showLoadingBar(); }
void PlatformCalls::openShareSheet(const char* path) { CommanBridge::getInstance()->openShareSheet(path); }

}  // namespace screens
