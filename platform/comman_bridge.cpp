/*
 * Passes the game's requests to whatever carries them out: ad calls go to AdNetwork, volume to the
 * audio engine, stored switches to the key-value store, and dialogs, connectivity and sharing to
 * static methods of the host class. The object holds no state of its own here: the running flags
 * and the music switch are globals. The daily wheel needs its factory registered before it can be
 * shown, and is found again for removal only by its name on the running scene.
 */
#include "platform/comman_bridge.h"

#include <memory>
#include <utility>

#include "app/globals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/url_opener.h"
#include "platform/ad_network.h"
#include "platform/host_activity.h"
#include "platform/platform_settings.h"

namespace {

// What the host's volume callback restores: not the music switch's own level.
constexpr float kRestoredMusicVolume = 0.1f;
constexpr float kRestoredEffectsVolume = 1.0f;

// A function-local static is built on first use, so a registration made during another file's
// static initialisation finds it ready.
CommanBridge::OverlayFactory& dailyRewardFactory() {
  static CommanBridge::OverlayFactory factory;
  return factory;
}

}  // namespace

CommanBridge* CommanBridge::getInstance() {
  // Never added to a scene and never released.
  static const std::shared_ptr<CommanBridge> instance = [] {
    auto bridge = std::make_shared<CommanBridge>();
    bridge->init();
    return bridge;
  }();
  return instance.get();
}

CommanBridge::~CommanBridge() = default;

bool CommanBridge::init() { return true; }

void CommanBridge::setDailyRewardFactory(OverlayFactory factory) { dailyRewardFactory() = std::move(factory); }

// ---- The ad mediation's front

void CommanBridge::setPackageName() { AdNetwork::getInstance()->setPackageName(); }
void CommanBridge::initAdPlugins() { AdNetwork::getInstance()->initAdPlugins(); }
void CommanBridge::loadAdPlugins() { AdNetwork::getInstance()->loadAdPlugins(); }
void CommanBridge::showFullAd() { AdNetwork::getInstance()->showFullAd(); }
void CommanBridge::setViewScaleRatio(float ratio, int source) { AdNetwork::getInstance()->setViewScaleRatio(ratio, source); }
void CommanBridge::showBannerAd() {}
void CommanBridge::hideBannerAd() {}
void CommanBridge::showRewardAd() {}
void CommanBridge::LikeFaceBookPage() {}

// ---- Host services

void CommanBridge::volumeOff() {
  engine::AudioEngine::instance().setMusicVolume(0);
  engine::AudioEngine::instance().setEffectsVolume(0);
}

void CommanBridge::volumeOn() {
  if (!isMusicOn) return;
  engine::AudioEngine::instance().setMusicVolume(kRestoredMusicVolume);
  engine::AudioEngine::instance().setEffectsVolume(kRestoredEffectsVolume);
}

bool CommanBridge::getBoolValue(const std::string& key) { return engine::KeyValueStore::instance().getBool(key); }

void CommanBridge::setBoolValue(const std::string& key, bool value) {
  engine::KeyValueStore::instance().setBool(key, value);
  // Flushes on every call, so setting several keys in a row flushes once for each.
  engine::KeyValueStore::instance().flush();
}

void CommanBridge::showExitDialog() { platform::callStaticVoid(Is_Samsung ? "showExitPop" : "CopaMoreApp"); }

bool CommanBridge::isInternetConnected() { return platform::callStaticBool("isConnected"); }

void CommanBridge::showNetworkErrorMessage() { platform::callStaticVoid("showNetworkErrorMessage"); }

// The opener's answer is not used.
void CommanBridge::openLink(const std::string& link) {
  // The connection is tested first, so offline even an empty link brings the network message. A
  // host class without "isConnected" counts as offline.
  if (!isInternetConnected()) {
    showNetworkErrorMessage();
    return;
  }
  if (link.empty()) {
    engine::log("no link to open");
    return;
  }
  engine::UrlOpener::open(link);
}

void CommanBridge::showMoreApps() { openLink(platform::settings().developerPageLink); }

void CommanBridge::showLoadingBar() { platform::callStaticVoid("showLoadingBar"); }

void CommanBridge::openShareSheet(const std::string& imagePath) { platform::callStaticVoidString("sharePhoto", imagePath); }

// Reached from the host's saveShareCallback, which posts it to the engine's thread, so the flag
// needs no lock.
void CommanBridge::shareDone() { isShareRunning = false; }

void CommanBridge::showDailyReward() {
  isRewardRunning = true;
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  // Calling an empty std::function throws, so the factory is tested first; no factory and a
  // factory that returns null both end as a null wheel.
  engine::NodePtr wheel = dailyRewardFactory() ? dailyRewardFactory()() : nullptr;
  if (!scene || !wheel) {
    engine::log("the daily wheel cannot be shown");
    return;
  }
  scene->addChild(wheel, kOverlayZOrder, kDailyRewardName);
}

void CommanBridge::removeDailyReward() {
  isRewardRunning = false;
  // Searches the scene running now, which need not be the one that received the wheel.
  if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->removeChildByName(kDailyRewardName, true);
}
