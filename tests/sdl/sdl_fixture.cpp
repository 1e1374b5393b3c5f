/*
 * Builds the bytes of a WAV file in memory: a 440 Hz sine tone in 16-bit mono PCM at 22050 Hz.
 */
#include "tests/sdl/sdl_fixture.h"

#include <cmath>
#include <numbers>

namespace sdl_testing {

std::string waveBytes(int ms) {
  constexpr uint32_t kRate = 22050;
  // Multiplying before dividing keeps short tones: 1 ms gives 22 samples.
  const uint32_t samples = kRate * static_cast<uint32_t>(ms) / 1000;
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 more header bytes, then two per sample.
  u32(36 + samples * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) {
    const double v = std::sin(2 * std::numbers::pi * 440.0 * i / kRate) * 8000;
    u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

}  // namespace sdl_testing
