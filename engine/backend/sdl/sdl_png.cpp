/*
 * Encodes SDL surfaces as PNG and reads a renderer's pixels back into a surface. encodePng gives
 * SDL_image a stream whose callbacks append to a local string. writePng passes that string on to
 * the file write only after encoding has succeeded, so a failed encode leaves an existing file
 * untouched.
 */
#include "engine/backend/sdl/sdl_png.h"

#include <SDL_image.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine::sdl {
namespace {

// An SDL stream that appends what is written to a string, so the PNG can go through the
// engine's atomic file write.
std::string* sink(SDL_RWops* rw) { return static_cast<std::string*>(rw->hidden.unknown.data1); }

Sint64 sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(sink(rw)->size()); }

Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only "where am I" is answered: the encoder writes front to back.
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return sinkSize(rw);
  return SDL_SetError("the PNG buffer cannot seek");
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// SDL expects the number of objects written, not bytes: one object of 8192 bytes appends 8192
// bytes and returns 1.
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  sink(rw)->append(static_cast<const char*>(data), size * count);
  return count;
}

// Frees only the stream; the string belongs to encodePng and is still needed after the close.
int sinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<std::string> encodePng(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  std::string bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    log("png: no stream: %s", SDL_GetError());
    return std::nullopt;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->read = sinkRead;
  rw->write = sinkWrite;
  rw->close = sinkClose;
  rw->hidden.unknown.data1 = &bytes;
  // The final 1 makes SDL_image close the stream, which runs sinkClose, so rw must not be used or
  // freed afterwards.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    log("png: encoding failed: %s", IMG_GetError());
    return std::nullopt;
  }
  return bytes;
}

bool writePng(SDL_Surface* surface, const std::string& path) {
  std::optional<std::string> bytes = encodePng(surface);
  return bytes && FileUtils::writeFileAtomic(path, *bytes);
}

SDL_Surface* readPixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    log("screen read-back: no output: %s", SDL_GetError());
    return nullptr;
  }
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) {
    log("screen read-back: no surface: %s", SDL_GetError());
    return nullptr;
  }
  // Rows may be padded, so the surface's own pitch is passed instead of w * 3.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) != 0) {
    log("screen read-back failed: %s", SDL_GetError());
    SDL_FreeSurface(rgb);
    return nullptr;
  }
  return rgb;
}

}  // namespace engine::sdl
