// Each callback hands its work to the engine's thread; nothing here touches the game's state.

#include "platform/host_callbacks.h"

#include <functional>
#include <utility>

#include "app/globals.h"
#include "engine/director.h"
#include "platform/ad_network.h"
#include "platform/comman_bridge.h"
#include "platform/platform_settings.h"

namespace host_callbacks {
namespace {

void onEngineThread(std::function<void()> work) { engine::Director::instance().post(std::move(work)); }

}  // namespace

void initscale(const std::string& packageName) {
  // Captured by value: the work runs in a later frame, when the caller's string may be gone.
  onEngineThread([packageName] { CUR_PACKAGE_NAME = packageName; });
}

void initscale1(const std::string& appLovinKey) {
  onEngineThread([appLovinKey] { CUR_APLOVIN_ID = appLovinKey; });
}

// The settings are fixed before the host starts, so reading them here races with nothing.
std::string initScaleVal() { return platform::settings().appLovinSdkKey; }

// Answered directly on the calling thread, since a return value cannot wait for posted work.
std::string initStartApp() { return platform::settings().startAppAppId; }

void rewardAdSuccessCallback() {
  onEngineThread([] { AdNetwork::getInstance()->rewardAdSuccess(); });
}

void rewardAdFailedCallback() {
  // A failure goes to AdNetwork's sequence rather than to a separate failure handler, just as
  // failedToLoadBanner does for banners.
  onEngineThread([] { AdNetwork::getInstance()->showRewardAdWithSequence(); });
}

void whenCloseFullAd() {
  onEngineThread([] { AdNetwork::getInstance()->whenCloseFullAd(); });
}

void failedToLoadBanner() {
  onEngineThread([] { AdNetwork::getInstance()->showBannerAdWithSequence(); });
}

void resetviewscale(float heightPx) {
  // The height is passed on in window pixels; turning it into a scale is left to AdNetwork.
  onEngineThread([heightPx] { AdNetwork::getInstance()->onHostBannerHeight(heightPx); });
}

void resetviewscale1() {
  // A ratio of 1 is the full, unsqueezed height.
  onEngineThread([] { AdNetwork::getInstance()->setViewScaleRatio(1.0f, 2); });
}

void volumeOff() {
  onEngineThread([] { CommanBridge::getInstance()->volumeOff(); });
}

void volumeOn() {
  // The music switch is read when the work runs, so a change made between the callback and that
  // frame still counts.
  onEngineThread([] { CommanBridge::getInstance()->volumeOn(); });
}

void saveShareCallback() {
  onEngineThread([] { CommanBridge::getInstance()->shareDone(); });
}

}  // namespace host_callbacks
