// Music and effects through SDL_mixer: on SDL's dummy audio device (it plays into nothing), and
// with no device at all.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/sdl_audio.h"
#include "tests/support/harness.h"

namespace {

using engine::sdl::MixerAudio;

class SdlMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The generated sounds (WAVE data under the game's .mp3 names), and something that is no
    // sound at all.
    for (const char* name : {"bg_music.mp3", "Btn_Sound.mp3"}) {
      // copy_file without an overwrite option throws if the target exists, so the harness's folder
      // must not hold these names yet.
      std::filesystem::copy_file(std::string(KARDOVANE_RESOURCE_DIR) + "/" + name, h.writablePath() + "resources/" + name);
    }
    h.addResource("broken.mp3", "this is not audio");
  }
  testing_support::Harness h{{.fixtureResources = true}};
};

TEST_F(SdlMixer, PlaysMusicAndEffectsRecognisedByContentWithTheirOwnVolumes) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL reads the driver variable when audio starts, so it must be set before open().
  auto audio = MixerAudio::open();
  ASSERT_TRUE(audio->hasDevice());
  audio->setMusicVolume(0.25f);
  audio->setEffectsVolume(0.5f);
  audio->playMusic("bg_music.mp3");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // An argument of -1 asks for the volume without changing it: 0.25 of 128 is 32.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(audio->music(), "bg_music.mp3");

  audio->playEffect("Btn_Sound.mp3");
  audio->playEffect("Btn_Sound.mp3");
  // Both plays share one loaded sound, yet each takes a channel of its own.
  EXPECT_EQ(audio->effectsLoaded(), 1u);
  EXPECT_EQ(Mix_Playing(-1), 2);
  // The first effect took channel 0, the first one free; effects have their own volume, 64 of 128.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  // Volume 0 keeps the music going, silent.
  audio->setMusicVolume(0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);

  audio->stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
  audio->stopMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(audio->music(), "");
}

TEST_F(SdlMixer, MissingAndUndecodableSoundsAreLoggedOnceAndSkipped) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = MixerAudio::open();
  ASSERT_TRUE(audio->hasDevice());
  for (int i = 0; i < 3; ++i) {
    audio->playEffect("absent.mp3");
    audio->playEffect("broken.mp3");
  }
  audio->playMusic("broken.mp3");
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  int absent = 0, broken = 0;
  for (const std::string& line : h.logs()) {
    if (line.find("absent.mp3") != std::string::npos) ++absent;
    if (line.find("broken.mp3") != std::string::npos) ++broken;
  }
  // Three tries leave one line, so a failed effect is remembered and not reported again.
  EXPECT_EQ(absent, 1);
  EXPECT_EQ(broken, 2);  // once as an effect, once as music
}

TEST_F(SdlMixer, WithoutADeviceEverythingIsSilentAndAccepted) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  auto audio = MixerAudio::open();
  // open() still returns an object when the driver is unknown; hasDevice() tells the two cases
  // apart.
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_TRUE(h.logged("sounds are off"));
  audio->playMusic("bg_music.mp3");
  audio->playEffect("Btn_Sound.mp3");
  audio->setEffectsVolume(2.0f);
  audio->stopAllEffects();
  // The requested music is remembered although nothing sounds.
  EXPECT_EQ(audio->music(), "bg_music.mp3");
  // The 2.0 set above is clamped to full volume, device or not.
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
  // Without a device, playEffect() does not even load the file.
  EXPECT_EQ(audio->effectsLoaded(), 0u);
}

}  // namespace
