#pragma once

// Runs a scripted stretch of frames drawn in software, in a child process, and records after every
// frame the picture the output then holds (a hash of its pixels) and whether the frame was drawn.
// Two children forked from the same moment start from the same state (the same counters, random
// sources and caches), so a run that paints every frame whole and a run that draws only the
// frames that differ, and of those only the part that changed, can be compared frame by frame:
// the second must show the same picture after every frame, the ones it drew and the ones it left
// standing.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/director.h"

namespace sdl_testing {

struct RecordedRun {
  std::string failure;  // empty when the script ran to its end
  std::vector<uint64_t> pictures;
  std::vector<uint8_t> drawn;
};

// What a script drives its frames through: each frame it runs is recorded.
class FrameRecorder {
 public:
  FrameRecorder(RecordedRun& run, bool drawEveryFrame) : run_(run), drawEveryFrame_(drawEveryFrame) {}
  // The offscreen backend the frames are drawn by; set by the script once it has made it. The run
  // that draws every frame paints each whole, as a renderer that keeps nothing does.
  void watch(engine::sdl::SdlBackend& backend) {
    surface_ = backend.surface();
    backend.renderer().setPaintWhole(drawEveryFrame_);
  }

  // Runs before each frame, as a window loop runs the host's pass between frames.
  void betweenFrames(std::function<void()> pass) { between_ = std::move(pass); }
  // Seconds of frames recorded so far.
  double elapsed() const { return static_cast<double>(run_.pictures.size()) / 60.0; }

  void frame() {
    if (between_) between_();
    engine::Director& director = engine::Director::instance();
    // Set each frame: the script's harness resets the director when it is made.
    director.setDrawEveryFrame(drawEveryFrame_);
    const uint64_t before = director.getFramesDrawn();
    director.mainLoop();
    run_.drawn.push_back(director.getFramesDrawn() != before);
    run_.pictures.push_back(surface_ ? hash(surface_) : 0);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  // Frames until `done()` holds, at most `s` seconds of them; false when it never held.
  template <class Done>
  bool until(Done&& done, double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

 private:
  static uint64_t hash(SDL_Surface* s) {
    const auto* pixels = static_cast<const char*>(s->pixels);
    return std::hash<std::string_view>{}(std::string_view(pixels, static_cast<size_t>(s->pitch) * s->h));
  }

  RecordedRun& run_;
  bool drawEveryFrame_;
  SDL_Surface* surface_ = nullptr;
  std::function<void()> between_;
};

// Runs `script(recorder)` in a child process, drawing every frame or only the frames that differ;
// the script returns "" or why it could not go on.
inline RecordedRun recordInChild(bool drawEveryFrame, const std::function<std::string(FrameRecorder&)>& script) {
  RecordedRun result;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    result.failure = "no pipe";
    return result;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    result.failure = "no child process";
    return result;
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    RecordedRun run;
    FrameRecorder recorder(run, drawEveryFrame);
    run.failure = script(recorder);
    std::string out;
    auto put = [&out](const void* data, size_t n) { out.append(static_cast<const char*>(data), n); };
    const uint64_t failureSize = run.failure.size(), frames = run.pictures.size();
    put(&failureSize, sizeof failureSize);
    put(run.failure.data(), run.failure.size());
    put(&frames, sizeof frames);
    put(run.pictures.data(), frames * sizeof(uint64_t));
    put(run.drawn.data(), frames);
    for (size_t sent = 0; sent < out.size();) {
      const ssize_t n = ::write(pipeEnds[1], out.data() + sent, out.size() - sent);
      if (n <= 0) ::_exit(1);
      sent += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string in;
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) in.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  size_t at = 0;
  auto take = [&in, &at](void* data, size_t n) {
    if (in.size() - at < n) return false;
    std::memcpy(data, in.data() + at, n);
    at += n;
    return true;
  };
  uint64_t failureSize = 0, frames = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !take(&failureSize, sizeof failureSize) ||
      in.size() - at < failureSize) {
    result.failure = "the run did not finish (status " + std::to_string(status) + ")";
    return result;
  }
  result.failure.assign(in.data() + at, failureSize);
  at += failureSize;
  if (!take(&frames, sizeof frames) || in.size() - at != frames * (sizeof(uint64_t) + 1)) {
    result.failure = "the run's record is cut short";
    return result;
  }
  result.pictures.resize(frames);
  result.drawn.resize(frames);
  take(result.pictures.data(), frames * sizeof(uint64_t));
  take(result.drawn.data(), frames);
  return result;
}

// The first frames whose pictures differ between the two runs, for a failure message.
inline std::string firstDifferences(const RecordedRun& every, const RecordedRun& changed, size_t most = 5) {
  std::string out;
  size_t found = 0;
  for (size_t i = 0; i < every.pictures.size() && i < changed.pictures.size() && found < most; ++i) {
    if (every.pictures[i] == changed.pictures[i]) continue;
    out += " frame " + std::to_string(i) + (changed.drawn[i] ? " (drawn)" : " (not drawn)");
    ++found;
  }
  return out;
}

// What the two runs of a script drew.
struct Comparison {
  long frames = 0;
  long drawnEvery = 0;    // frames the run painting every frame drew
  long drawnChanged = 0;  // frames the run drawing only what differs drew
  size_t distinctPictures = 0;
};

// Runs `script` twice, painting every frame whole and drawing only what differs, and expects
// both to run to their end and to show the same picture after every frame.
inline Comparison compareRuns(const std::function<std::string(FrameRecorder&)>& script) {
  const RecordedRun every = recordInChild(true, script);
  const RecordedRun changed = recordInChild(false, script);
  Comparison c;
  EXPECT_EQ(every.failure, "");
  EXPECT_EQ(changed.failure, "");
  EXPECT_EQ(every.pictures.size(), changed.pictures.size());
  if (!every.failure.empty() || !changed.failure.empty() || every.pictures.size() != changed.pictures.size()) return c;
  EXPECT_TRUE(every.pictures == changed.pictures) << "pictures differ at" << firstDifferences(every, changed);
  c.frames = static_cast<long>(every.pictures.size());
  c.drawnEvery = std::count(every.drawn.begin(), every.drawn.end(), 1);
  c.drawnChanged = std::count(changed.drawn.begin(), changed.drawn.end(), 1);
  c.distinctPictures = std::set<uint64_t>(every.pictures.begin(), every.pictures.end()).size();
  return c;
}

}  // namespace sdl_testing
