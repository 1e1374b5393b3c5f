#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace engine::sdl {

// The surface as PNG bytes, or nothing when encoding failed (logged).
std::optional<std::string> encodePng(SDL_Surface* surface);

// Writes the surface as a PNG, replacing the file atomically; false (logged) on failure.
bool writePng(SDL_Surface* surface, const std::string& path);

// What the renderer's target holds now, as an opaque RGB surface (owned by the caller); null
// (logged) when it cannot be read back.
SDL_Surface* readPixels(SDL_Renderer* renderer);

}  // namespace engine::sdl
