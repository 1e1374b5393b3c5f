/*
 * Each kind of draw takes a waiting scripted value from its own queue first and turns to its own
 * generator only when that queue is empty. Seeding happens on the first draw that needs a
 * generator, so scripted draws neither seed nor advance one. Seeding leaves the queues alone.
 */
#include "engine/random.h"

#include <algorithm>
#include <utility>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {
namespace {

template <typename T>
bool popScripted(std::deque<T>& queue, T& value) {
  if (queue.empty()) return false;
  value = queue.front();
  queue.pop_front();
  return true;
}

int clampScripted(int value, int low, int high, const char* source) {
  if (value >= low && value <= high) return value;
  log("scripted %s result %d lies outside %d..%d; clamped", source, value, low, high);
  return std::clamp(value, low, high);
}

}  // namespace

Random& Random::instance() {
  static Random random;
  return random;
}

void Random::ensureSeeded() {
  if (seeded_) return;
  auto ms = static_cast<uint64_t>(Clock::instance().nowMs());
  // Folds the high half of the clock value into the low half, so both affect the 32-bit seed.
  seed(static_cast<uint32_t>(ms ^ (ms >> 32)));
}

void Random::seed(uint32_t value) {
  // Distinct streams, so drawing from one source never shifts another's sequence.
  shuffle_.seed(value);
  shared_.seed(value ^ 0x5bd1e995u);
  bits_.seed(value ^ 0x9e3779b9u);
  seeded_ = true;
}

int Random::getRandom(int n) {
  int scripted;
  // The upper bound is held at 0 because std::clamp needs low <= high, which n - 1 would break for
  // n <= 0.
  if (popScripted(scriptedIndex_, scripted)) return clampScripted(scripted, 0, std::max(n - 1, 0), "getRandom");
  if (n <= 1) return 0;
  ensureSeeded();
  // The 64-bit product cannot overflow and the result stays below n: an output of 0x80000000 with
  // n = 52 gives 26.
  return static_cast<int>((static_cast<uint64_t>(shuffle_()) * static_cast<uint64_t>(n)) >> 32);
}

int Random::uniformInt(int low, int high) {
  // Both the clamp and the standard distribution require ordered bounds.
  if (low > high) std::swap(low, high);
  int scripted;
  if (popScripted(scriptedUniform_, scripted)) return clampScripted(scripted, low, high, "uniformInt");
  ensureSeeded();
  return std::uniform_int_distribution<int>(low, high)(shared_);
}

uint32_t Random::nextUint32() {
  uint32_t scripted;
  if (popScripted(scriptedBits_, scripted)) return scripted;
  ensureSeeded();
  return static_cast<uint32_t>(bits_());
}

void Random::scriptGetRandom(const std::vector<int>& values) {
  scriptedIndex_.insert(scriptedIndex_.end(), values.begin(), values.end());
}

void Random::scriptUniformInt(const std::vector<int>& values) {
  scriptedUniform_.insert(scriptedUniform_.end(), values.begin(), values.end());
}

void Random::scriptUint32(const std::vector<uint32_t>& values) {
  scriptedBits_.insert(scriptedBits_.end(), values.begin(), values.end());
}

void Random::reset() {
  // The generators keep their old state, but ensureSeeded() replaces it before the next use.
  seeded_ = false;
  scriptedIndex_.clear();
  scriptedUniform_.clear();
  scriptedBits_.clear();
}

}  // namespace engine
