#pragma once

// The game's randomness, injectable. Three sources:
//   getRandom(n)   an index 0..n-1 from one generator seeded once from the clock (every shuffle);
//   uniformInt()   the shared 32-bit Mersenne twister through a standard uniform distribution;
//   nextUint32()   a uniform unsigned 32-bit number.
// Tests seed them, or script the exact results of the next draws of each source (distributions
// differ between standard libraries, so a seed alone does not pin uniformInt()).

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

class Random {
 public:
  static Random& instance();

  // Index 0..n-1 (0 when n <= 1). The draw is the top bits of one 32-bit output scaled to n,
  // so a seed gives the same deal with any standard library.
  int getRandom(int n);
  // Uniform integer in [low, high], both included (the bounds are swapped when reversed).
  int uniformInt(int low, int high);
  uint32_t nextUint32();

  // Seeds all three sources. Without a call, they are seeded from the wall clock at the first draw.
  void seed(uint32_t seed);

  // The next draws of a source return these values in order, before its generator is used
  // again. Values outside a draw's range are clamped into it (and logged).
  void scriptGetRandom(const std::vector<int>& values);
  void scriptUniformInt(const std::vector<int>& values);
  void scriptUint32(const std::vector<uint32_t>& values);

  // Drops the scripts and the seed: the next draw seeds from the clock again.
  void reset();

 private:
  Random() = default;
  void ensureSeeded();

  std::mt19937 shuffle_;
  std::mt19937 shared_;
  std::mt19937 bits_;
  bool seeded_ = false;
  std::deque<int> scriptedIndex_;
  std::deque<int> scriptedUniform_;
  std::deque<uint32_t> scriptedBits_;
};

}  // namespace engine
