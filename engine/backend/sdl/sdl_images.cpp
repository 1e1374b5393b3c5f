/*
 * Looks a path up in the cache, then tries the PNG header, then a full decode whose surface is
 * freed once measured.
 */
#include "engine/backend/sdl/sdl_images.h"

#include <SDL_image.h>

#include "engine/backend/headless/png_file.h"

namespace engine::sdl {

std::optional<Size> SdlImageSizeSource::imageSize(const std::string& path) {
  auto it = sizes_.find(path);
  if (it != sizes_.end()) return it->second;
  std::optional<Size> size = headless::readPngSizeFromFile(path);
  if (!size) {
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
      size = Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
      SDL_FreeSurface(surface);
    }
  }
  // Failures are stored as well, so an unreadable path is tried only once.
  sizes_.emplace(path, size);
  return size;
}

}  // namespace engine::sdl
