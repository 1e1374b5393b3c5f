#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio.h"

namespace engine::sdl {

// Music and effects through SDL_mixer. Files are found by bare name in the resource folder and
// recognised by their content, whatever their extension says. Without an audio device (or when
// made silent) every call is accepted and nothing sounds; volumes are still kept.
class MixerAudio : public AudioEngine {
 public:
  // Opens the default device; without one the engine is silent and says so once in the log.
  static std::unique_ptr<MixerAudio> open();
  // Never opens a device (headless runs).
  static std::unique_ptr<MixerAudio> silent();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void playMusic(const std::string& file) override;
  void stopMusic() override;
  void playEffect(const std::string& file) override;
  void stopAllEffects() override;

  bool hasDevice() const { return device_; }
  // The music playing now ("" when none): the file asked for, also when silent.
  const std::string& music() const { return musicFile_; }
  // Effects decoded and kept (each file once).
  size_t effectsLoaded() const { return chunks_.size(); }

 protected:
  void applyMusicVolume(float volume) override;
  void applyEffectsVolume(float volume) override;

 private:
  MixerAudio() = default;
  Mix_Chunk* chunk(const std::string& file);
  // The full path of a sound, or "" (logged once per name) when it is missing.
  std::string locate(const std::string& file);

  bool device_ = false;
  bool subsystem_ = false;
  std::string musicFile_;
  Mix_Music* music_ = nullptr;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be decoded
  std::unordered_set<std::string> reported_;
};

}  // namespace engine::sdl
