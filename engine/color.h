#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
  static constexpr Color4B white() { return {255, 255, 255, 255}; }
  static constexpr Color4B black() { return {0, 0, 0, 255}; }
};

// Product of two channel values in 0..255, as used when a colour or opacity cascades.
constexpr uint8_t mulChannel(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

}  // namespace engine
