/*
 * Plays music and effects through SDL_mixer, with one music stream and a fixed set of effect
 * channels. open() returns an engine even when audio cannot start; device_ then stays false and
 * requests make no sound, though the music name and volumes are still stored. Effects are decoded
 * on first use and kept until destruction, while music is loaded anew for each request.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include <cmath>

#include "engine/files.h"
#include "engine/log.h"

namespace engine::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kEffectChannels = 16;

// Scales 0..1 to the mixer's whole-number range: with a maximum of 128, 0.5 gives 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::silent() { return std::unique_ptr<MixerAudio>(new MixerAudio); }

std::unique_ptr<MixerAudio> MixerAudio::open() {
  std::unique_ptr<MixerAudio> audio(new MixerAudio);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no audio device (%s); sounds are off", SDL_GetError());
    return audio;
  }
  // Each flag is set as soon as its part is up, so the destructor closes just what was opened.
  audio->subsystem_ = true;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
    log("audio: no audio device (%s); sounds are off", Mix_GetError());
    return audio;
  }
  audio->device_ = true;
  Mix_AllocateChannels(kEffectChannels);
  Mix_VolumeMusic(mixerVolume(audio->musicVolume()));
  Mix_Volume(-1, mixerVolume(audio->effectsVolume()));
  return audio;
}

// Playback stops before the data it reads is freed, and the mixer closes before the subsystem
// beneath it.
MixerAudio::~MixerAudio() {
  if (device_) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
  }
  if (music_) Mix_FreeMusic(music_);
  for (auto& [file, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  if (device_) Mix_CloseAudio();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::locate(const std::string& file) {
  std::string path = FileUtils::instance().fullPathForResource(file);
  // insert() tells whether the name is new, so a missing file is logged once however often it is
  // requested.
  if (path.empty() && reported_.insert(file).second) log("sound not found: %s", file.c_str());
  return path;
}

void MixerAudio::playMusic(const std::string& file) {
  musicFile_ = file;
  if (!device_) return;
  // The old music is halted and freed before the new file is looked up, so a missing or broken
  // file leaves silence rather than the previous piece.
  Mix_HaltMusic();
  if (music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  const std::string path = locate(file);
  if (path.empty()) return;
  // MUS_NONE: the decoder is chosen by the data, not by the name.
  music_ = Mix_LoadMUSType_RW(SDL_RWFromFile(path.c_str(), "rb"), MUS_NONE, 1);
  if (!music_) {
    if (reported_.insert(file).second) log("music could not be decoded: %s (%s)", file.c_str(), Mix_GetError());
    return;
  }
  Mix_VolumeMusic(mixerVolume(musicVolume()));
  Mix_PlayMusic(music_, -1);
}

void MixerAudio::stopMusic() {
  musicFile_.clear();
  if (device_) Mix_HaltMusic();
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = nullptr;
  const std::string path = locate(file);
  if (!path.empty()) {
    // The final 1 makes the loader close the file handle itself.
    loaded = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!loaded) log("sound could not be decoded: %s (%s)", file.c_str(), Mix_GetError());
  }
  // A failed file is stored as null, so later plays return early without searching, decoding or
  // logging again.
  chunks_.emplace(file, loaded);
  return loaded;
}

void MixerAudio::playEffect(const std::string& file) {
  if (!device_) return;
  Mix_Chunk* c = chunk(file);
  if (!c) return;
  // Every channel busy: this effect is dropped, as a phone's sound pool drops one.
  const int channel = Mix_PlayChannel(-1, c, 0);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(effectsVolume()));
}

void MixerAudio::stopAllEffects() {
  if (device_) Mix_HaltChannel(-1);
}

void MixerAudio::applyMusicVolume(float volume) {
  if (device_) Mix_VolumeMusic(mixerVolume(volume));
}

void MixerAudio::applyEffectsVolume(float volume) {
  if (device_) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace engine::sdl
