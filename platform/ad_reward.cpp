// Reward videos: the walk over the reward sequence and its outcomes. The scenes poll
// rewardResult every frame until it is no longer pending.

#include "app/globals.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "platform/ad_network.h"
#include "platform/ad_sequences.h"
#include "platform/host_activity.h"

void AdNetwork::showRewardAd() {
  rewardResult = kRewardPending;
  rewardIndex = 0;
  showRewardAdWithSequence();
}

void AdNetwork::showRewardAdWithSequence() {
  const std::string* provider = platform::nextProvider(rewardAdSequence, rewardIndex);
  if (!provider) {
    rewardAdFailed();
    return;
  }
  if (*provider == kAdMob) {
    showAdMobRewardAd();
  } else if (*provider == kUnity) {
    showUnityRewardAd();
  } else if (*provider == kAppLovin) {
    showAppLovinRewardAd();
  } else if (*provider == kStartApp) {
    showStartAppRewardAd();
  } else {
    // Kept as it always was: the walk ends here and the result stays pending.
    engine::log("reward walk: unknown provider \"%s\"; the walk ends", provider->c_str());
  }
}

void AdNetwork::showAdMobRewardAd() {
  const auto& admob = platform::adPlugins().admob;
  if (admob && checkAdmobDisplay() && admob->isAvailable(kRewardPlacement)) {
    admob->show(kRewardPlacement);
    return;
  }
  // Asked for even without the identity, so a video may be there next time.
  if (admob) admob->cache(kRewardPlacement);
  showRewardAdWithSequence();
}

void AdNetwork::showUnityRewardAd() {
  const auto& unity = platform::adPlugins().unity;
  if (unity && unity->isReady(kUnityRewardPlacement)) {
    unity->show(kUnityRewardPlacement);
    return;
  }
  showRewardAdWithSequence();
}

// True from the host: it plays the video and reports by rewardAdSuccessCallback or
// rewardAdFailedCallback.
void AdNetwork::showAppLovinRewardAd() {
  if (checkApplovinDisplay() && platform::callStaticBool("showApplovinRewardAd")) return;
  showRewardAdWithSequence();
}

void AdNetwork::showStartAppRewardAd() {
  if (platform::callStaticBool("showStartAppRewardAd")) return;
  showRewardAdWithSequence();
}

void AdNetwork::rewardAdSuccess() { rewardResult = kRewardEarned; }

void AdNetwork::rewardAdFailed() {
  engine::MessageBox::show("No Ads To Display", "Please Try After Sometime");
  rewardResult = kRewardFailed;
}
