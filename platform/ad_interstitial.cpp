// Interstitials, spaced by AD_SHOW_COUNTER seconds of the wall clock since the last one was shown
// or, when its close was reported, closed.

#include <cinttypes>

#include "app/globals.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "platform/ad_network.h"
#include "platform/ad_sequences.h"
#include "platform/host_activity.h"

void AdNetwork::showFullAd() {
  nowTime = engine::Clock::instance().nowSeconds();
  const int64_t since = nowTime - lastFullAdTime;
  engine::log("Time Diffrent : %" PRId64, since);
  if (since < AD_SHOW_COUNTER) return;
  interstitialIndex = 0;
  showFullAdWithSequence();
}

// Nothing happens when the walk runs out: no message, and the spacing is unchanged, so the next
// request may try again at once.
void AdNetwork::showFullAdWithSequence() {
  const std::string* provider = platform::nextProvider(intertialAdSequence, interstitialIndex);
  if (!provider) return;
  if (*provider == kAdMob) {
    showAdMobFullAd();
  } else if (*provider == kUnity) {
    showUnityFullAd();
  } else if (*provider == kAppLovin) {
    showAppLovinFullAd();
  } else if (*provider == kStartApp) {
    showStartAppFullAd();
  } else {
    engine::log("interstitial walk: unknown provider \"%s\"; the walk ends", provider->c_str());
  }
}

// "gameover" was cached at start and is not asked for again here.
void AdNetwork::showAdMobFullAd() {
  const auto& admob = platform::adPlugins().admob;
  if (admob && checkAdmobDisplay() && admob->isAvailable(kInterstitialPlacement)) {
    lastFullAdTime = nowTime;
    admob->show(kInterstitialPlacement);
    return;
  }
  showFullAdWithSequence();
}

void AdNetwork::showUnityFullAd() {
  const auto& unity = platform::adPlugins().unity;
  if (unity && unity->isReady(kUnityInterstitialPlacement)) {
    lastFullAdTime = nowTime;
    unity->show(kUnityInterstitialPlacement);
    return;
  }
  showFullAdWithSequence();
}

void AdNetwork::showAppLovinFullAd() {
  if (checkApplovinDisplay() && platform::callStaticBool("showApplovinFullAd")) {
    lastFullAdTime = nowTime;
    return;
  }
  showFullAdWithSequence();
}

void AdNetwork::showStartAppFullAd() {
  if (platform::callStaticBool("showStartAppFullAd")) {
    lastFullAdTime = nowTime;
    return;
  }
  showFullAdWithSequence();
}

void AdNetwork::whenCloseFullAd() {
  nowTime = engine::Clock::instance().nowSeconds();
  lastFullAdTime = nowTime;
}
