#include "engine/backend/sdl/sdl_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/application.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/director.h"
#include "engine/log.h"

namespace engine::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// After a stall (a debugger, a slow disk) the loop catches up at most this many frames at once
// and drops the rest of the backlog.
constexpr int kMaxCatchUpFrames = 5;
// While the frames are stopped (in the background) the loop checks for events this often.
constexpr int kIdleWaitMs = 100;

void enterBackground(EventTranslator& input) {
  Director& director = Director::instance();
  // Lifted touches reach the scene before the frames stop and would drop them.
  if (input.takeLifted() && director.isAnimating()) director.mainLoop();
  if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

}  // namespace

void runLoop(SdlBackend& backend, const std::atomic<bool>* stop) {
  Director& director = Director::instance();
  EventTranslator input;
  Clock::time_point next = Clock::now();
  bool quit = false;
  while (!quit && !director.hasEnded()) {
    // A stop request (a signal) leaves the way closing the window does.
    if (stop && stop->load()) {
      quit = true;
      break;
    }
    SDL_Event event;
    while (backend.hasWindow() && !quit && SDL_PollEvent(&event)) {
      switch (input.handle(event, director.getView())) {
        case EventTranslator::Outcome::Quit:
          quit = true;
          break;
        case EventTranslator::Outcome::Background:
          enterBackground(input);
          break;
        case EventTranslator::Outcome::Foreground:
          if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
          next = Clock::now();
          break;
        case EventTranslator::Outcome::None:
          break;
      }
    }
    if (quit) break;
    if (!director.isAnimating()) {
      if (backend.hasWindow()) {
        SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
      } else {
        SDL_Delay(kIdleWaitMs);
      }
      next = Clock::now();
      continue;
    }
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director.getAnimationInterval()));
    const Clock::time_point now = Clock::now();
    for (int ran = 0; now >= next && ran < kMaxCatchUpFrames && !director.hasEnded(); ++ran) {
      director.mainLoop();
      next += interval;
    }
    if (now >= next) next = now + interval;
    backend.present();
    // Rounded up: a wait cut down to 0 ms would poll the window in a tight loop until the frame.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
  }
  if (quit && !input.inBackground() && !director.hasEnded()) enterBackground(input);
}

bool renderFramesToPng(SdlBackend& backend, double seconds, const std::string& path) {
  Director& director = Director::instance();
  const double interval = director.getAnimationInterval();
  const double wanted = std::isfinite(seconds) && seconds > 0 ? std::ceil(seconds / interval - 1e-9) : 1.0;
  const long frames = std::max(1L, static_cast<long>(wanted));
  backend.renderer().takeDrawnFrame();
  // Drawing in software is most of a frame's cost and changes nothing the next frame sees: only
  // the frame written is drawn.
  for (long i = 1; i < frames && !director.hasEnded(); ++i) director.stepWithoutDrawing();
  // The frame written is drawn even when it equals the last one drawn.
  director.setNeedsRedraw();
  director.mainLoop();
  if (!backend.renderer().takeDrawnFrame()) {
    log("screenshot: no frame was drawn (the application ended or its frames are stopped)");
    return false;
  }
  return backend.renderer().writeOutputPng(path);
}

}  // namespace engine::sdl
