// Placeholder bodies while the platform side is being built.
#include "platform/ad_plugins.h"
#include "platform/banner_squeeze.h"
#include "platform/comman_bridge.h"
#include "platform/host_activity.h"
#include "platform/host_callbacks.h"
#include "platform/http_client.h"
#include "platform/platform_settings.h"

// From here to openSupportMail the bridge accepts each call and does nothing; its two questions,
// getBoolValue and isInternetConnected, answer false.
void CommanBridge::setRatePopupFactory(OverlayFactory) {}
void CommanBridge::setDailyRewardFactory(OverlayFactory) {}
void CommanBridge::setPackageName() {}
void CommanBridge::initAdPlugins() {}
void CommanBridge::loadAdPlugins() {}
void CommanBridge::showFullAd() {}
void CommanBridge::setViewScaleRatio(float, int) {}
void CommanBridge::showBannerAd() {}
void CommanBridge::hideBannerAd() {}
void CommanBridge::showRewardAd() {}
void CommanBridge::LikeFaceBookPage() {}
void CommanBridge::volumeOff() {}
void CommanBridge::volumeOn() {}
// Answers false even after setBoolValue was given true, because that call keeps nothing.
bool CommanBridge::getBoolValue(const std::string&) { return false; }
void CommanBridge::setBoolValue(const std::string&, bool) {}
void CommanBridge::showExitDialog() {}
bool CommanBridge::isInternetConnected() { return false; }
void CommanBridge::showNetworkErrorMessage() {}
void CommanBridge::openLink(const std::string&) {}
void CommanBridge::showMoreApps() {}
void CommanBridge::showLoadingBar() {}
void CommanBridge::openShareSheet(const std::string&) {}
void CommanBridge::shareDone() {}
void CommanBridge::showDailyReward() {}
void CommanBridge::removeDailyReward() {}
void CommanBridge::showReviewPopUp() {}
void CommanBridge::giveRate() {}
void CommanBridge::Remove_ReviewPopUP() {}
void CommanBridge::contactUs() {}
void CommanBridge::openSupportMail() {}

namespace platform {
// Registration keeps nothing, so findHostClass answers null whatever was passed here.
void registerHostClass(const std::string&, std::shared_ptr<HostActivity>) {}
void unregisterHostClasses() {}
HostActivity* findHostClass() { return nullptr; }
void callStaticVoid(std::string_view) {}
bool callStaticBool(std::string_view) { return false; }
void callStaticVoidString(std::string_view, const std::string&) {}
void installAdPlugins(AdPlugins) {}
// The static outlives the call, so the returned reference stays valid; installAdPlugins does not
// change it.
const AdPlugins& adPlugins() {
  static AdPlugins none;
  return none;
}
// This and the next four functions are also defined in platform/platform_settings.cpp, so a
// program can link only one of the two files. The result here still carries the default mail
// title, which comes from the member initialiser.
SettingsFile parseSettings(const std::string&) { return {}; }
std::optional<SettingsFile> readSettingsFile(const std::string&) { return std::nullopt; }
const Settings& settings() {
  static Settings s;
  return s;
}
void setSettings(Settings) {}
bool identityMatches(const std::string& reported, const std::string& setting) {
  return !reported.empty() && !setting.empty() && reported == setting;
}
std::shared_ptr<HttpClient> makeCurlHttpClient(HttpLimits) { return nullptr; }
// A reference needs an object behind it, so this returns a client whose post() sends nothing and
// does not run the completion. setHttpClient leaves it in place.
HttpClient& httpClient() {
  struct None : HttpClient {
    void post(const std::string&, const std::string&, Completion) override {}
  };
  static None none;
  return none;
}
void setHttpClient(std::shared_ptr<HttpClient>) {}
// Refuses every address, https and loopback included.
bool isAllowedAddress(const std::string&) { return false; }
void installBannerSqueeze() {}
// A ratio of 1 leaves a size multiplied by it unchanged.
float storedAdScaleRatio() { return 1; }
}  // namespace platform

namespace host_callbacks {
void initscale(const std::string&) {}
void initscale1(const std::string&) {}
// Both string getters answer empty, whatever initscale and initscale1 were given.
std::string initScaleVal() { return {}; }
std::string initStartApp() { return {}; }
void rewardAdSuccessCallback() {}
void rewardAdFailedCallback() {}
void whenCloseFullAd() {}
void failedToLoadBanner() {}
void resetviewscale(float) {}
void resetviewscale1() {}
void volumeOff() {}
void volumeOn() {}
void saveShareCallback() {}
}  // namespace host_callbacks
