/*
 * Checks an answer from the outside in: size, JSON form, the "ads" object, then the interval and
 * the sequences. The readers fill a local update and return false at the first thing they refuse,
 * so the caller gets a complete update or none.
 */
#include "platform/ad_settings_response.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/ad_sequences.h"

namespace platform {
namespace {

using nlohmann::json;

// Matches none of the provider names, so a reward walk that reaches it ends there.
constexpr const char* kNameNotSet = "ad_name Not Set";

// Returns false so that a reader can record the reason and refuse in one statement; why may be
// null.
bool refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// "adTimer": a decimal int and nothing else.
bool readInterval(const json& ads, int& out, std::string* why) {
  auto it = ads.find("adTimer");
  if (it == ads.end()) {
    out = -1;
    return true;
  }
  if (!it->is_string()) return refuse(why, "\"adTimer\" is not a string");
  const std::string& text = it->get_ref<const std::string&>();
  const char* end = text.data() + text.size();
  // Parsing "60s" yields 60 but stops before the "s", so comparing stop with end refuses it.
  // Overflow, a leading space and a plus sign are errors too, while "-5" is accepted.
  auto [stop, error] = std::from_chars(text.data(), end, out);
  if (text.empty() || error != std::errc() || stop != end) return refuse(why, "\"adTimer\" is not a whole number");
  return true;
}

// An absent key leaves out without a value, which keeps the current sequence; an empty array sets
// an empty list, which replaces it.
bool readSequence(const json& ads, const char* key, std::optional<std::vector<std::string>>& out, std::string* why) {
  auto it = ads.find(key);
  if (it == ads.end()) return true;
  if (!it->is_array()) return refuse(why, "a provider sequence is not an array");
  // The same limit bounds loadSequence, so an accepted list is read back whole on the next set-up.
  if (it->size() > kMaxProviders) return refuse(why, "a provider sequence is too long");
  std::vector<std::string> names;
  for (const json& provider : *it) {
    if (!provider.is_object()) return refuse(why, "a provider is not an object");
    auto name = provider.find("ad_name");
    if (name == provider.end()) {
      names.emplace_back(kNameNotSet);
      continue;
    }
    if (!name->is_string()) return refuse(why, "an \"ad_name\" is not a string");
    const std::string& text = name->get_ref<const std::string&>();
    if (text.size() > kMaxProviderNameLength) return refuse(why, "an \"ad_name\" is too long");
    names.push_back(text);
  }
  out = std::move(names);
  return true;
}

}  // namespace

std::optional<AdSettingsUpdate> parseAdSettingsResponse(std::string_view body, std::string* why) {
  if (body.size() > kMaxAdSettingsBody) {
    refuse(why, "the answer is too long");
    return std::nullopt;
  }
  // No exceptions: a body that is not JSON reads as discarded.
  const json document = json::parse(body.begin(), body.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    refuse(why, "the answer is not a JSON object");
    return std::nullopt;
  }
  auto ads = document.find("ads");
  if (ads == document.end() || !ads->is_object()) {
    refuse(why, "the answer has no \"ads\" object");
    return std::nullopt;
  }
  AdSettingsUpdate update;
  // The chain stops at the first refusal, so why keeps that reason.
  if (!readInterval(*ads, update.adTimer, why) ||
      !readSequence(*ads, "intertialAdSequence", update.interstitial, why) ||
      !readSequence(*ads, "bannerAdSequence", update.banner, why) ||
      !readSequence(*ads, "rewardedAdSequence", update.reward, why)) {
    return std::nullopt;
  }
  return update;
}

}  // namespace platform
