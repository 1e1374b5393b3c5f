#pragma once

#include <atomic>
#include <string>

#include "engine/backend/sdl/sdl_backend.h"

namespace engine::sdl {

// Runs frames in real time at the director's frame interval until the director ends, the
// window is closed or `stop` turns true. With a window, its events become the engine's input
// and the application's background and foreground calls. Closing the window or a stop request
// first sends the application to the background (as a phone does before it ends an app), so
// it can save.
void runLoop(SdlBackend& backend, const std::atomic<bool>* stop = nullptr);

// On the engine's own clock, as fast as they go: runs the frames that cover `seconds` (at
// least one), draws only the last one and writes it to `path` as a PNG. False when no frame was
// drawn or the file could not be written.
bool renderFramesToPng(SdlBackend& backend, double seconds, const std::string& path);

}  // namespace engine::sdl
