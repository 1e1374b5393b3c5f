#pragma once

// The audio engine the game talks to: background music and sound effects with separate
// volumes. Backends implement it; RecordingAudio keeps a record instead of playing, for headless
// runs and tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // The engine in use: a RecordingAudio until a backend installs its own.
  static AudioEngine& instance();
  // Installs an engine (null: a fresh RecordingAudio).
  static void install(std::unique_ptr<AudioEngine> engine);

  // Background music: one file, looped until stopped or replaced. At volume 0 it keeps playing.
  virtual void playMusic(const std::string& file) = 0;
  virtual void stopMusic() = 0;
  // Effects: each plays once (pitch 1, pan 0, gain 1) at the effects volume.
  virtual void playEffect(const std::string& file) = 0;
  virtual void stopAllEffects() = 0;

  // Volumes 0..1; others are clamped into that range (NaN reads as 0). Both start at 1.
  void setMusicVolume(float volume);
  void setEffectsVolume(float volume);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

 protected:
  // Called with the clamped volume.
  virtual void applyMusicVolume(float volume) = 0;
  virtual void applyEffectsVolume(float volume) = 0;

 private:
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

class RecordingAudio : public AudioEngine {
 public:
  enum class Event { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopAllEffects, EffectsVolume };
  struct Record {
    Event event;
    std::string file;  // PlayMusic, PlayEffect
    float volume;      // the volume in force (music or effects) after the event
    int64_t timeMs;    // from the time source
  };
  // Stamps each record; the headless backend passes its frame clock. Default: the wall clock.
  using TimeSource = std::function<int64_t()>;

  explicit RecordingAudio(TimeSource time = {});
  void setTimeSource(TimeSource time);

  void playMusic(const std::string& file) override;
  void stopMusic() override;
  void playEffect(const std::string& file) override;
  void stopAllEffects() override;

  const std::vector<Record>& records() const { return records_; }
  // The files of the effects played, in order (an effect at volume 0 counts, silent: see volume).
  std::vector<std::string> effectsPlayed() const;
  // The music playing now, "" when none.
  const std::string& music() const { return music_; }
  void clear() { records_.clear(); }

 protected:
  void applyMusicVolume(float volume) override;
  void applyEffectsVolume(float volume) override;

 private:
  void record(Event event, const std::string& file, float volume);

  TimeSource time_;
  std::vector<Record> records_;
  std::string music_;
};

}  // namespace engine
