// Short generated sounds, one character per role, written as 16-bit mono RIFF WAVE data. The game
// names most of them ".mp3"; the audio backend recognises the format by the content, not the name.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "tools/resources/generator.h"

namespace resgen {

namespace {

constexpr int kRate = 22050;
constexpr float kPi = std::numbers::pi_v<float>;

class Track {
 public:
  explicit Track(float seconds) : samples_(size_t(seconds * kRate), 0.0f) {}

  // A tone from `start` lasting `length`, sliding from f0 to f1 Hz, with a quick attack and an
  // exponential decay; `square` mixes in odd harmonics for a harsher colour.
  void tone(float start, float length, float f0, float f1, float gain, float decay, float square = 0.0f) {
    float phase = 0;
    size_t first = size_t(start * kRate), count = size_t(length * kRate);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      float t = float(i) / kRate;
      float f = f0 + (f1 - f0) * t / length;
      phase += 2 * kPi * f / kRate;
      float wave = std::sin(phase) + square * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
      float envelope = std::min(1.0f, t / 0.004f) * std::exp(-t * decay) * std::min(1.0f, (length - t) / 0.01f);
      samples_[first + i] += wave * envelope * gain;
    }
  }

  // Noise from `start`: `brightness` 0..1 (a one-pole low-pass), with an exponential decay.
  void noise(float start, float length, float gain, float decay, float brightness, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    float low = 0;
    size_t first = size_t(start * kRate), count = size_t(length * kRate);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      float t = float(i) / kRate;
      low += brightness * (uniform(random) - low);
      float envelope = std::min(1.0f, t / 0.003f) * std::exp(-t * decay) * std::min(1.0f, (length - t) / 0.01f);
      samples_[first + i] += low * envelope * gain;
    }
  }

  std::string wave() const {
    std::string data;
    auto u32 = [&data](std::uint32_t v) {
      for (int k = 0; k < 4; ++k) data.push_back(char((v >> (8 * k)) & 0xff));
    };
    auto u16 = [&data](std::uint16_t v) {
      data.push_back(char(v & 0xff));
      data.push_back(char(v >> 8));
    };
    std::uint32_t bytes = std::uint32_t(samples_.size() * 2);
    data += "RIFF";
    u32(36 + bytes);
    data += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    data += "data";
    u32(bytes);
    for (float s : samples_) {
      auto v = std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
      u16(std::uint16_t(v));
    }
    return data;
  }

 private:
  std::vector<float> samples_;
};

float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f); }

std::string backgroundMusic() {
  // Eight bars of a calm waltz-like loop (C, Am, F, G), soft enough to sit under the effects.
  constexpr float kBeat = 0.4f;
  Track t(8 * 3 * kBeat);
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  const int melody[24] = {3, 7, 10, 8, 7, 3, 0, 3, 7, 5, 3, 0, -4, 0, 3, 5, 3, 0, -2, 2, 5, 3, 2, -2};
  for (int bar = 0; bar < 8; ++bar) {
    const int* chord = chords[bar % 4];
    for (int k = 0; k < 3; ++k) t.tone(float(bar) * 3 * kBeat, 3 * kBeat, note(chord[k] - 12), note(chord[k] - 12), 0.07f, 1.2f);
    for (int beat = 0; beat < 3; ++beat) {
      int n = melody[(bar * 3 + beat) % 24];
      t.tone((float(bar) * 3 + float(beat)) * kBeat, kBeat * 0.95f, note(n), note(n), 0.16f, 3.5f);
    }
  }
  return t.wave();
}

}  // namespace

void addSoundJobs(std::vector<Job>& jobs) {
  jobs.push_back({"sounds", [](Output& out) {
                    {  // home screen buttons: a bright blip
                      Track t(0.09f);
                      t.tone(0, 0.09f, 1320, 1250, 0.6f, 40);
                      out.bytes("Btn_Sound.mp3", t.wave());
                    }
                    {  // spin-wheel video popup: a woody click
                      Track t(0.07f);
                      t.tone(0, 0.07f, 900, 700, 0.5f, 60, 0.5f);
                      t.noise(0, 0.02f, 0.3f, 200, 0.6f, 1);
                      out.bytes("Button_Click.mp3", t.wave());
                    }
                    {  // a card sliding into place
                      Track t(0.18f);
                      t.noise(0, 0.18f, 0.7f, 18, 0.25f, 2);
                      t.tone(0.12f, 0.06f, 220, 160, 0.3f, 50);
                      out.bytes("Card_Swap.mp3", t.wave());
                    }
                    {  // refused move: two low buzzes
                      Track t(0.32f);
                      t.tone(0, 0.13f, 196, 185, 0.45f, 8, 1.0f);
                      t.tone(0.17f, 0.15f, 165, 150, 0.45f, 8, 1.0f);
                      out.bytes("Error.mp3", t.wave());
                    }
                    {  // hint found: a rising two-note chime
                      Track t(0.45f);
                      t.tone(0, 0.25f, note(7), note(7), 0.4f, 9);
                      t.tone(0.12f, 0.33f, note(14), note(14), 0.4f, 8);
                      out.bytes("Hint_Sound.mp3", t.wave());
                    }
                    {  // a game chosen: three quick rising notes
                      Track t(0.36f);
                      for (int k = 0; k < 3; ++k) t.tone(float(k) * 0.09f, 0.18f, note(3 + 4 * k), note(3 + 4 * k), 0.4f, 12);
                      out.bytes("Level_Btn.mp3", t.wave());
                    }
                    {  // table and popup buttons: a soft tick
                      Track t(0.06f);
                      t.tone(0, 0.06f, 1760, 1500, 0.45f, 70);
                      out.bytes("Setting_Btn_Sound.mp3", t.wave());
                    }
                    {  // the win: a fanfare arpeggio with a held chord
                      Track t(1.5f);
                      const int steps[] = {3, 7, 10, 15};
                      for (int k = 0; k < 4; ++k) t.tone(float(k) * 0.14f, 0.3f, note(steps[k]), note(steps[k]), 0.35f, 4, 0.3f);
                      for (int n : {3, 7, 10, 15}) t.tone(0.6f, 0.9f, note(n), note(n), 0.18f, 2.5f, 0.3f);
                      out.bytes("Winnig_Soound.mp3", t.wave());
                    }
                    out.bytes("bg_music.mp3", backgroundMusic());
                    {  // the wheel's ratchet
                      Track t(0.035f);
                      t.tone(0, 0.035f, 2600, 2000, 0.4f, 120);
                      t.noise(0, 0.01f, 0.3f, 300, 0.8f, 3);
                      out.bytes("bottlesound.mp3", t.wave());
                    }
                    {  // star burst: a shower of high grains
                      Track t(0.6f);
                      std::mt19937 random(7);
                      std::uniform_real_distribution<float> pitch(2000, 5000);
                      for (int k = 0; k < 14; ++k) {
                        float f = pitch(random);
                        t.tone(float(k) * 0.035f, 0.12f, f, f * 1.05f, 0.18f, 25);
                      }
                      out.bytes("dress up sparkle.mp3", t.wave());
                    }
                    {  // a card dealt: a short flick
                      Track t(0.07f);
                      t.noise(0, 0.07f, 0.8f, 55, 0.7f, 4);
                      out.bytes("playcard.mp3", t.wave());
                    }
                    {  // help, rating and no-move close: a round pop
                      Track t(0.1f);
                      t.tone(0, 0.1f, 520, 760, 0.55f, 35);
                      out.bytes("tap button.mp3", t.wave());
                    }
                  }});
}

}  // namespace resgen
