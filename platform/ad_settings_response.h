#pragma once

// Reading the ad-configuration server's answer. The whole answer is checked before anything of
// it is used, so a damaged or hostile one changes nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr size_t kMaxAdSettingsBody = 64 * 1024;
inline constexpr size_t kMaxProviderNameLength = 64;

// What a valid answer sets. A sequence that is absent from the answer stays as it is.
struct AdSettingsUpdate {
  // The interval in seconds; -1 when the answer has no "adTimer".
  int adTimer = -1;
  std::optional<std::vector<std::string>> interstitial;  // "intertialAdSequence"
  std::optional<std::vector<std::string>> banner;        // "bannerAdSequence"
  std::optional<std::vector<std::string>> reward;        // "rewardedAdSequence"
};

// The update a non-empty body asks for, or nothing with `why` saying what is wrong (in our own
// words; the body's text never goes into it). Valid: at most kMaxAdSettingsBody bytes, a JSON
// object whose "ads" is an object; "adTimer" absent or a string that is an int as a whole; each
// sequence present is an array of at most kMaxProviders objects whose "ad_name" is absent (read
// as "ad_name Not Set") or a string of at most kMaxProviderNameLength bytes.
std::optional<AdSettingsUpdate> parseAdSettingsResponse(std::string_view body, std::string* why = nullptr);

}  // namespace platform
