/*
 * Asks for sounds, message boxes and links and reads the requests back from the lists in which
 * they were recorded. The audio tests make their own recorder, except the one that swaps the
 * process-wide engine and then puts a recorder back. Message boxes and links share static state,
 * so their test resets both at its start and end; a handler set in between takes the requests in
 * place of the default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/message_box.h"
#include "engine/url_opener.h"
#include "service_fixtures.h"

namespace {

using engine::AudioEngine;
using engine::MessageBox;
using engine::RecordingAudio;
using engine::UrlOpener;
using Event = engine::RecordingAudio::Event;

TEST(RecordingAudio, RecordsWhatWasPlayedAtWhichVolumeAndWhen) {
  int64_t now = 0;
  // The recorder asks this function for the time of its records, so changing `now` moves the
  // stamps.
  RecordingAudio audio([&now] { return now; });
  audio.playMusic("bg_music.mp3");
  now = 100;
  audio.setMusicVolume(0.0f);  // the music goes on, silent
  audio.setEffectsVolume(0.5f);
  audio.playEffect("playcard.mp3");
  audio.setEffectsVolume(0.0f);
  now = 200;
  audio.playEffect("Setting_Btn_Sound.mp3");
  audio.stopAllEffects();

  EXPECT_EQ(audio.music(), "bg_music.mp3");
  EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"playcard.mp3", "Setting_Btn_Sound.mp3"}));
  const auto& r = audio.records();
  // Seven calls make seven records, volume changes and the stop included, so the indexes below
  // count all of them.
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0].event, Event::PlayMusic);
  EXPECT_EQ(r[0].volume, 1.0f);
  EXPECT_EQ(r[1].event, Event::MusicVolume);
  EXPECT_EQ(r[1].timeMs, 100);
  EXPECT_EQ(r[3].volume, 0.5f);   // the first effect, audible
  EXPECT_EQ(r[5].volume, 0.0f);   // the second, silent
  EXPECT_EQ(r[5].timeMs, 200);
  EXPECT_EQ(r[6].event, Event::StopAllEffects);
  audio.stopMusic();
  EXPECT_EQ(audio.music(), "");
}

TEST(RecordingAudio, VolumesAreClampedIntoRange) {
  RecordingAudio audio([] { return int64_t{0}; });
  struct {
    float in, out;
  } cases[] = {{0.6f, 0.6f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}, {INFINITY, 1.0f}};
  // Ordering comparisons with NaN are false, so simple bounds tests would let it through; it must
  // come out as 0, silent.
  for (const auto& c : cases) {
    audio.setMusicVolume(c.in);
    audio.setEffectsVolume(c.in);
    EXPECT_EQ(audio.musicVolume(), c.out);
    EXPECT_EQ(audio.effectsVolume(), c.out);
    EXPECT_EQ(audio.records().back().volume, c.out);
  }
}

TEST(RecordingAudio, IsTheEngineUntilAnotherIsInstalled) {
  auto* recorder = dynamic_cast<RecordingAudio*>(&AudioEngine::instance());
  ASSERT_NE(recorder, nullptr);
  auto replacement = std::make_unique<RecordingAudio>();
  // The move below empties the unique_ptr, so the address is taken first to reach the recorder
  // once the engine owns it.
  RecordingAudio* installed = replacement.get();
  AudioEngine::install(std::move(replacement));
  AudioEngine::instance().playEffect("spin.mp3");
  EXPECT_EQ(installed->effectsPlayed(), std::vector<std::string>{"spin.mp3"});
  // Null is a valid argument: it puts a recorder back in place.
  AudioEngine::install(nullptr);
  EXPECT_NE(dynamic_cast<RecordingAudio*>(&AudioEngine::instance()), nullptr);
}

TEST(MessageBoxAndLinks, DefaultsLogAndRecordAHandlerTakesOver) {
  MessageBox::reset();
  UrlOpener::reset();
  engine::testing::LogRecorder log;
  MessageBox::show("No Ads To Display", "Please Try After Sometime");
  EXPECT_TRUE(UrlOpener::open("https://example.org/store"));
  ASSERT_EQ(MessageBox::shown().size(), 1u);
  EXPECT_EQ(MessageBox::shown()[0].title, "No Ads To Display");
  EXPECT_EQ(MessageBox::shown()[0].text, "Please Try After Sometime");
  EXPECT_EQ(UrlOpener::opened(), std::vector<std::string>{"https://example.org/store"});
  EXPECT_EQ(log.lines().size(), 2u);

  std::vector<std::string> seen;
  MessageBox::setHandler([&seen](const std::string& title, const std::string&) { seen.push_back(title); });
  // What the handler returns becomes the result of open().
  UrlOpener::setHandler([&seen](const std::string& url) {
    seen.push_back(url);
    return false;  // e.g. no opener on this machine
  });
  MessageBox::show("t", "x");
  EXPECT_FALSE(UrlOpener::open("mailto:someone@example.org"));
  EXPECT_EQ(seen, (std::vector<std::string>{"t", "mailto:someone@example.org"}));
  EXPECT_EQ(MessageBox::shown().size(), 1u);  // the handler, not the default, had them

  // shown() still has one entry here, so its emptiness below is the work of the reset.
  MessageBox::reset();
  UrlOpener::reset();
  EXPECT_TRUE(MessageBox::shown().empty());
  EXPECT_TRUE(UrlOpener::opened().empty());
}

}  // namespace
