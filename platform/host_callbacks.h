#pragma once

// The native callbacks: what the host activity calls into the game. The host may call them from
// any thread; each one posts its work to the engine's thread (it runs at the start of the next
// frame), so only the engine's thread ever touches the game's state. The two getters hand the
// host a setting and touch nothing.

#include <string>

namespace host_callbacks {

// The host's identity: its package name, then its AppLovin key.
void initscale(const std::string& packageName);
void initscale1(const std::string& appLovinKey);
// The AppLovin SDK key and the StartApp application id settings, for the host's own use only.
std::string initScaleVal();
std::string initStartApp();

// Host reward videos (AppLovin, StartApp): the reward was earned / the video failed.
void rewardAdSuccessCallback();
void rewardAdFailedCallback();
// A host interstitial was closed.
void whenCloseFullAd();
// Host banners: failed to load; shown with this height in window pixels; gone.
void failedToLoadBanner();
void resetviewscale(float heightPx);
void resetviewscale1();

void volumeOff();
void volumeOn();
// The share sheet is done.
void saveShareCallback();

}  // namespace host_callbacks
