/*
 * Holds the engine in use and its volumes, and implements the engine that records requests instead
 * of playing them. The volume setters clamp and store the value before calling the engine's apply
 * hook, so the hook gets a value in 0..1 that the getter already returns. In the recording engine
 * those hooks, like the play and stop calls, append a stamped record.
 */
#include "engine/audio.h"

#include <cmath>
#include <utility>

#include "engine/clock.h"

namespace engine {
namespace {

float clampVolume(float volume) {
  // NaN needs its own test because it fails both comparisons and would otherwise be returned as it
  // is.
  if (std::isnan(volume) || volume < 0.0f) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

std::unique_ptr<AudioEngine>& installed() {
  // Built on first use, so a caller running during static initialisation also finds an engine.
  static std::unique_ptr<AudioEngine> engine = std::make_unique<RecordingAudio>();
  return engine;
}

}  // namespace

AudioEngine& AudioEngine::instance() { return *installed(); }

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
  // This destroys the previous engine, so a reference taken earlier from instance() must not be
  // used afterwards.
  installed() = engine ? std::move(engine) : std::make_unique<RecordingAudio>();
}

void AudioEngine::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  applyMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  applyEffectsVolume(effectsVolume_);
}

// ---- RecordingAudio

RecordingAudio::RecordingAudio(TimeSource time) : time_(std::move(time)) {}

void RecordingAudio::setTimeSource(TimeSource time) { time_ = std::move(time); }

void RecordingAudio::record(Event event, const std::string& file, float volume) {
  int64_t now = time_ ? time_() : Clock::instance().nowMs();
  records_.push_back(Record{event, file, volume, now});
}

void RecordingAudio::playMusic(const std::string& file) {
  music_ = file;
  record(Event::PlayMusic, file, musicVolume());
}

void RecordingAudio::stopMusic() {
  music_.clear();
  record(Event::StopMusic, {}, musicVolume());
}

void RecordingAudio::playEffect(const std::string& file) { record(Event::PlayEffect, file, effectsVolume()); }

void RecordingAudio::stopAllEffects() { record(Event::StopAllEffects, {}, effectsVolume()); }

void RecordingAudio::applyMusicVolume(float volume) { record(Event::MusicVolume, {}, volume); }

void RecordingAudio::applyEffectsVolume(float volume) { record(Event::EffectsVolume, {}, volume); }

std::vector<std::string> RecordingAudio::effectsPlayed() const {
  std::vector<std::string> files;
  for (const Record& r : records_) {
    if (r.event == Event::PlayEffect) files.push_back(r.file);
  }
  return files;
}

}  // namespace engine
