#pragma once

// What the three provider walks and the ad settings share: the stored sequences and one step of
// a walk.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A stored count above this is damage, not a configuration: the set-up reads this many entries.
inline constexpr size_t kMaxProviders = 32;

// One kind's sequence as the key-value store keeps it.
struct SequenceKeys {
  const char* counterKey;  // "bannerAdSequence_counter"
  const char* entryKey;    // "bannerAdSequence_%d" (1-based)
  const char* logLine;     // "Banner Ad Sequence %d : %s" (0-based)
};
inline constexpr SequenceKeys kBannerKeys{"bannerAdSequence_counter", "bannerAdSequence_%d", "Banner Ad Sequence %d : %s"};
inline constexpr SequenceKeys kInterstitialKeys{"intertialAdSequence_counter", "intertialAdSequence_%d",
                                                "Intertial Ad Sequence %d : %s"};
inline constexpr SequenceKeys kRewardKeys{"rewardAdSequence_counter", "rewardAdSequence_%d", "Reward Ad Sequence %d : %s"};

// Reads a sequence, or fills it with the defaults (and stores them) when its count is below 1.
void loadSequence(const SequenceKeys& keys, const std::vector<std::string>& defaults, std::vector<std::string>& out);
// Stores the count, flushed.
void storeSequenceCount(const SequenceKeys& keys, const std::vector<std::string>& sequence);
// Stores every entry, each flushed.
void storeSequenceEntries(const SequenceKeys& keys, const std::vector<std::string>& sequence);
void logSequence(const SequenceKeys& keys, const std::vector<std::string>& sequence);

// One step of a walk: the provider to try next, consuming it, or null when the sequence has run
// out. The index may lie past a sequence that has since become shorter.
const std::string* nextProvider(const std::vector<std::string>& sequence, uint64_t& index);

}  // namespace platform
