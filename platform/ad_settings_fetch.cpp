// Fetching the ad settings (the interstitial interval and the three provider sequences) from the
// ad-configuration server. Nothing in the game starts it yet.

#include <string>

#include "app/globals.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "platform/ad_network.h"
#include "platform/ad_sequences.h"
#include "platform/ad_settings_response.h"
#include "platform/link_text.h"
#include "platform/platform_settings.h"

namespace {

constexpr const char* kAdListPath = "/advertisement/ads/list";
constexpr long kHttpOk = 200;

// Expects an update that has passed every check. A sequence missing from it keeps its current
// value but is still written back, so the store and the globals agree afterwards.
void applyUpdate(const platform::AdSettingsUpdate& update) {
  auto& store = engine::KeyValueStore::instance();
  engine::KeyValueStore::Batch batch(store);  // the whole update in one write
  // Without "adTimer" this becomes -1 for the rest of the run; the next set-up finds a value below
  // 1 and stores 50.
  AD_SHOW_COUNTER = update.adTimer;
  store.setInt("AD_SHOW_COUNTER", AD_SHOW_COUNTER);
  store.flush();
  // A walk under way keeps its index over the new sequence.
  if (update.interstitial) intertialAdSequence = *update.interstitial;
  // An empty list stores count 0: it holds for this run, and the next set-up goes back to the
  // defaults.
  platform::storeSequenceCount(platform::kInterstitialKeys, intertialAdSequence);
  if (update.banner) bannerAdSequence = *update.banner;
  platform::storeSequenceCount(platform::kBannerKeys, bannerAdSequence);
  if (update.reward) rewardAdSequence = *update.reward;
  platform::storeSequenceCount(platform::kRewardKeys, rewardAdSequence);
  // Entries past a shorter new count stay in the store; the count bounds what is read.
  platform::storeSequenceEntries(platform::kBannerKeys, bannerAdSequence);
  platform::storeSequenceEntries(platform::kInterstitialKeys, intertialAdSequence);
  platform::storeSequenceEntries(platform::kRewardKeys, rewardAdSequence);
}

}  // namespace

void AdNetwork::getAdValues() {
  engine::log("Get Ad Values Call");
  std::string address = platform::settings().adServerAddress;
  // The path begins with a slash, so one at the end of the address is dropped to avoid a double
  // slash.
  if (!address.empty() && address.back() == '/') address.pop_back();
  // Encoding keeps a reserved character inside its field: "a&b" travels as "a%26b" instead of
  // starting a new field.
  const std::string body = std::string("platform=") + "android" + "&package_name=" +
                           platform::percentEncode(platform::settings().packageIdentifier);
  platform::httpClient().post(address + kAdListPath, body,
                              [](platform::HttpClient* client, const platform::HttpResponse& response) {
                                // The object is looked up when the answer arrives, because
                                // destroyInstance() may have dropped it since the request.
                                // existingInstance() also keeps a late answer from creating a new
                                // one.
                                if (AdNetwork* network = AdNetwork::existingInstance()) {
                                  network->onHttpRequestCompleted(client, response);
                                }
                              });
}

// A wrong status or a refused body leaves settings and store untouched. An empty body with status
// 200 counts as success and changes nothing either. The reward sequence is logged just on success.
void AdNetwork::onHttpRequestCompleted(platform::HttpClient*, const platform::HttpResponse& response) {
  if (response.status != kHttpOk) {
    engine::log("Failed");
    engine::log("ad settings: the server answered status %ld", response.status);
    logSequences(false);
    return;
  }
  if (!response.body.empty()) {
    std::string why;
    auto update = platform::parseAdSettingsResponse(response.body, &why);
    if (!update) {
      engine::log("Failed");
      engine::log("ad settings refused, nothing changed: %s", why.c_str());
      logSequences(false);
      return;
    }
    applyUpdate(*update);
  }
  engine::log("Succeeded");
  logSequences(true);
}

void AdNetwork::logSequences(bool withReward) {
  platform::logSequence(platform::kBannerKeys, bannerAdSequence);
  platform::logSequence(platform::kInterstitialKeys, intertialAdSequence);
  if (withReward) platform::logSequence(platform::kRewardKeys, rewardAdSequence);
  engine::log("AdCounter : %d", AD_SHOW_COUNTER);
}
