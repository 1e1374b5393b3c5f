// Arbitrary bytes as the ad-configuration server's answer. The reader must never crash, leak or
// throw; an answer it takes must stay within the bounds it promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_sequences.h"
#include "platform/ad_settings_response.h"

namespace {

void checkSequence(const std::optional<std::vector<std::string>>& sequence) {
  if (!sequence) return;
  if (sequence->size() > platform::kMaxProviders) std::abort();
  for (const auto& name : *sequence) {
    if (name.size() > platform::kMaxProviderNameLength) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto update = platform::parseAdSettingsResponse(body, &why);
  if (!update) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (body.size() > platform::kMaxAdSettingsBody) std::abort();
  checkSequence(update->interstitial);
  checkSequence(update->banner);
  checkSequence(update->reward);
  return 0;
}
