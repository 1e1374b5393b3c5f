/*
 * Keeps a provider list in the store as a count plus entries numbered from 1, and steps through a
 * list in memory. Loading goes by the count and, below 1, writes the defaults back. Count and
 * entries are stored by separate calls; a changed list needs both.
 */
#include "platform/ad_sequences.h"

#include <cstdio>

#include "engine/key_value_store.h"
#include "engine/log.h"

namespace platform {
namespace {

engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

std::string entryKey(const SequenceKeys& keys, size_t place) {
  char key[64];
  // Place 2 with the banner keys gives "bannerAdSequence_2"; a longer key would be cut at 63
  // characters.
  std::snprintf(key, sizeof key, keys.entryKey, static_cast<int>(place));
  return key;
}

}  // namespace

void loadSequence(const SequenceKeys& keys, const std::vector<std::string>& defaults, std::vector<std::string>& out) {
  out.clear();
  const int count = store().getInt(keys.counterKey);
  if (count < 1) {
    out = defaults;
    engine::KeyValueStore::Batch batch(store());
    storeSequenceCount(keys, out);
    storeSequenceEntries(keys, out);
    return;
  }
  size_t read = static_cast<size_t>(count);
  if (read > kMaxProviders) {
    engine::log("%s holds %d; only the first %d providers are read", keys.counterKey, count,
                static_cast<int>(kMaxProviders));
    read = kMaxProviders;
  }
  // A missing entry reads as "", which ends a walk that reaches it.
  for (size_t place = 1; place <= read; ++place) out.push_back(store().getString(entryKey(keys, place)));
}

void storeSequenceCount(const SequenceKeys& keys, const std::vector<std::string>& sequence) {
  store().setInt(keys.counterKey, static_cast<int>(sequence.size()));
  store().flush();
}

void storeSequenceEntries(const SequenceKeys& keys, const std::vector<std::string>& sequence) {
  for (size_t i = 0; i < sequence.size(); ++i) store().setString(entryKey(keys, i + 1), sequence[i]);
  store().flush();
}

void logSequence(const SequenceKeys& keys, const std::vector<std::string>& sequence) {
  for (size_t i = 0; i < sequence.size(); ++i) engine::log(keys.logLine, static_cast<int>(i), sequence[i].c_str());
}

// The index advances before the provider is tried, so a provider without an ad can simply call the
// walk again. With two entries, index 1 returns the second and becomes 2; index 2 returns null.
// The pointer leads into the vector and is invalid once the list is reassigned.
const std::string* nextProvider(const std::vector<std::string>& sequence, uint64_t& index) {
  if (index >= sequence.size()) return nullptr;
  ++index;
  return &sequence[index - 1];
}

}  // namespace platform
