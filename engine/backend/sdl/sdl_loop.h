#pragma once

#include <atomic>
#include <string>

#include "engine/backend/sdl/sdl_backend.h"

namespace engine::sdl {

// What the host draws over the game outside the engine's frames, on a clock of its own (the
// desktop's stand-in ads and dialogs): it may cover the game and stop its frames, and it keeps
// showing and counting while they are stopped.
class HostOverlay {
 public:
  virtual ~HostOverlay() = default;
  // While true every press, key and wheel turn goes to the overlay and none to the game.
  virtual bool takesInput() const = 0;
  // A click (the left button pressed and let go on the overlay), in design units.
  virtual void click(Vec2 design) = 0;
  virtual void backKey() = 0;
  // Its pass between frames, run whether the frames run or not. True when its picture changed.
  virtual bool update() = 0;
};

// Runs frames in real time at the director's frame interval until the director ends, the
// window is closed or `stop` turns true. With a window, its events become the engine's input
// and the application's background and foreground calls (its Window cover). Closing the window
// or a stop request first sends the application to the background (as a phone does before it
// ends an app), so it can save. The host's `overlay`, when given, takes the input first and has
// a pass between frames; over stopped frames a change of its picture is shown on the game's
// picture as it stands.
void runLoop(SdlBackend& backend, const std::atomic<bool>* stop = nullptr, HostOverlay* overlay = nullptr);

// The overlay's pass between frames as the loop runs it, for a caller that runs the frames
// itself: a change of its picture is drawn at once over stopped frames, on the game's picture
// as it stands, and makes the next frame of running ones draw.
void hostOverlayPass(HostOverlay& overlay, SdlBackend& backend);

// On the engine's own clock, as fast as they go: runs the frames that cover `seconds` (at
// least one), draws only the last one and writes it to `path` as a PNG. False when no frame was
// drawn or the file could not be written.
bool renderFramesToPng(SdlBackend& backend, double seconds, const std::string& path);

}  // namespace engine::sdl
