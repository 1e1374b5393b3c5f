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

// Lifted touches reach the scene before the frames stop and would drop them.
void deliverLifted(EventTranslator& input) {
  Director& director = Director::instance();
  if (input.takeLifted() && director.isAnimating()) director.mainLoop();
}

void enterBackground(EventTranslator& input, Application::Cover why) {
  deliverLifted(input);
  if (Application* app = Application::getInstance()) app->cover(why);
}

// ---- The host's overlay

// While the overlay takes the input, the pointer and the keys go to it and never to the game.
bool offerToOverlay(HostOverlay* overlay, OverlayInput& routing, const SDL_Event& event) {
  if (!overlay || !overlay->takesInput()) {
    routing = OverlayInput();
    return false;
  }
  const OverlayInput::Meaning meaning = routing.handle(event, Director::instance().getView());
  if (meaning.kind == OverlayInput::Kind::Click) overlay->click(meaning.at);
  if (meaning.kind == OverlayInput::Kind::Back) overlay->backKey();
  return meaning.kind != OverlayInput::Kind::NoInput;
}

// Its pass between frames. Touches still down on the game are lifted first when it takes the
// input (it may stop the frames now).
void overlayPass(HostOverlay* overlay, EventTranslator& input, SdlBackend& backend) {
  if (!overlay) return;
  if (overlay->takesInput()) {
    input.liftAll();
    deliverLifted(input);
  }
  hostOverlayPass(*overlay, backend);
}

}  // namespace

void hostOverlayPass(HostOverlay& overlay, SdlBackend& backend) {
  Director& director = Director::instance();
  if (!overlay.update() || director.hasEnded()) return;
  if (director.isAnimating()) {
    // The next frame is drawn, though nothing of the game's changed.
    director.setNeedsRedraw();
    return;
  }
  director.redraw();
  backend.present();
}

void runLoop(SdlBackend& backend, const std::atomic<bool>* stop, HostOverlay* overlay) {
  Director& director = Director::instance();
  EventTranslator input;
  OverlayInput overlayInput;
  Clock::time_point next = Clock::now();
  bool quit = false;
  while (!quit && !director.hasEnded()) {
    // A stop request (a signal) leaves the way closing the window does.
    if (stop && stop->load()) {
      quit = true;
      break;
    }
    const bool wasStopped = !director.isAnimating();
    SDL_Event event;
    while (backend.hasWindow() && !quit && SDL_PollEvent(&event)) {
      if (offerToOverlay(overlay, overlayInput, event)) continue;
      switch (input.handle(event, director.getView())) {
        case EventTranslator::Outcome::Quit:
          quit = true;
          break;
        case EventTranslator::Outcome::Background:
          enterBackground(input, Application::Cover::Window);
          break;
        case EventTranslator::Outcome::Foreground:
          if (Application* app = Application::getInstance()) app->uncover(Application::Cover::Window);
          break;
        case EventTranslator::Outcome::None:
          break;
      }
    }
    if (quit) break;
    overlayPass(overlay, input, backend);
    // Frames that start again count from now, not from when they stopped.
    if (wasStopped && director.isAnimating()) next = Clock::now();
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
  if (quit && !director.hasEnded()) enterBackground(input, Application::Cover::Ending);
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
