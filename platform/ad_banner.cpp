// Banners: one walk per run over the banner sequence, and the squeeze that frees a strip of the
// banner's height along the bottom of the screen.

#include <cmath>
#include <optional>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "platform/ad_network.h"
#include "platform/ad_sequences.h"
#include "platform/banner_squeeze.h"
#include "platform/host_activity.h"

namespace {

constexpr float kSqueezeSeconds = 1.0f;
// Tags the squeeze animation, so a new one replaces one still running.
constexpr int kSqueezeActionTag = 0x5AD5;
// Under AdMob's banner, a host report below this ratio means a host banner came up as well.
constexpr float kHostBannerShownRatio = 0.99f;
constexpr int kSourceAdMob = 1;
constexpr int kSourceHost = 2;

// The squeeze for a banner of this height against the screen's height, or nothing for a height
// that cannot be one (not finite, negative, not below the screen's height).
std::optional<float> ratioForBannerHeight(float heightPx) {
  const float screen = CurscreenSize.height;
  if (!(screen > 0) || !std::isfinite(heightPx) || heightPx < 0 || heightPx >= screen) {
    engine::log("banner height %f on a screen %f high ignored", static_cast<double>(heightPx),
                static_cast<double>(screen));
    return std::nullopt;
  }
  return 1.0f - heightPx / screen;
}

}  // namespace

void AdNetwork::showBannerAds() {
  bannerShown = 0;
  bannerIndex = 0;
  showBannerAdWithSequence();
}

void AdNetwork::showBannerAd() { showBannerAds(); }

// When the walk runs out the run has no banner.
void AdNetwork::showBannerAdWithSequence() {
  const std::string* provider = platform::nextProvider(bannerAdSequence, bannerIndex);
  if (!provider) return;
  if (*provider == kAdMob) {
    showAdMobBannerAd();
  } else if (*provider == kAppLovin) {
    showAppLovinBannerAd();
  } else if (*provider == kStartApp) {
    showStartAppBannerAd();
  } else {
    // "UNITY" has no banner.
    engine::log("banner walk: unknown provider \"%s\"; the walk ends", provider->c_str());
  }
}

void AdNetwork::showAdMobBannerAd() {
  const auto& admob = platform::adPlugins().admob;
  // Without a plug-in no answer could ever come: the next provider.
  if (!admob || !checkAdmobDisplay()) {
    showBannerAdWithSequence();
    return;
  }
  if (admob->isAvailable(kBannerPlacement)) {
    admob->show(kBannerPlacement);
    completeAdMobBanner();
    return;
  }
  // AdMob answers with received or failed.
  admobBannerRequested = true;
  admob->cache(kBannerPlacement);
}

// A host banner answers with resetviewscale or failedToLoadBanner; a host without the method
// leaves the walk waiting.
void AdNetwork::showAppLovinBannerAd() {
  if (!checkApplovinDisplay()) {
    showBannerAdWithSequence();
    return;
  }
  platform::callStaticVoid("appLovinBannerLoad");
}

void AdNetwork::showStartAppBannerAd() { platform::callStaticVoid("startAppBannerLoad"); }

void AdNetwork::hideStartAppBannerAd() { platform::callStaticVoid("startAppBannerUnLoad"); }

void AdNetwork::hideAppLovinBannerAd() {
  if (checkApplovinDisplay()) platform::callStaticVoid("appLovinBannerUnLoad");
}

void AdNetwork::completeAdMobBanner() {
  const auto& admob = platform::adPlugins().admob;
  std::optional<float> ratio = ratioForBannerHeight(admob ? static_cast<float>(admob->bannerHeightPx()) : 0.0f);
  hideStartAppBannerAd();
  hideAppLovinBannerAd();
  if (ratio) setViewScaleRatio(*ratio, kSourceAdMob);
  bannerShown = 1;
}

void AdNetwork::onHostBannerHeight(float heightPx) {
  if (std::optional<float> ratio = ratioForBannerHeight(heightPx)) setViewScaleRatio(*ratio, kSourceHost);
}

void AdNetwork::setViewScaleRatio(float ratio, int source) {
  if (!std::isfinite(ratio) || ratio <= 0 || ratio > 1) {
    engine::log("banner squeeze %f ignored", static_cast<double>(ratio));
    return;
  }
  const auto& admob = platform::adPlugins().admob;
  if (source == kSourceHost && bannerShown == 1 && admob && admob->isAvailable(kBannerPlacement)) {
    // AdMob's banner keeps the screen; a host banner that came up as well is taken down.
    if (ratio < kHostBannerShownRatio) {
      hideStartAppBannerAd();
      hideAppLovinBannerAd();
    }
    return;
  }
  auto& store = engine::KeyValueStore::instance();
  const float stored = store.getFloat("AdScaleRatio");
  engine::log("Call Reset Scale Retio %f", static_cast<double>(stored));
  if (ratio == stored) return;
  store.setFloat("AdScaleRatio", ratio);
  store.flush();
  engine::log("Call Reset Scale Retio %f = %d", static_cast<double>(ratio), source);
  resetViewScale();
}

void AdNetwork::resetViewScale() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (!scene) return;
  scene->stopActionByTag(kSqueezeActionTag);
  auto squeeze = engine::ScaleTo::create(kSqueezeSeconds, 1.0f, platform::storedAdScaleRatio());
  squeeze->setTag(kSqueezeActionTag);
  scene->runAction(squeeze);
}
