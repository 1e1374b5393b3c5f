#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_images.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_text.h"
#include "engine/geometry.h"

namespace engine::sdl {

struct WindowSettings {
  std::string title = "Kardovane";
  // The size asked for; a screen too small for it gets the same shape, smaller.
  int width = 640;
  int height = 1136;
  bool fitToScreen = true;
};

// The SDL backend's parts, installed as the engine's backend while the object lives: a
// renderer (a window's, or a software one drawing into a surface of its own, which needs no
// display at all), image sizes, text measured with the fonts, screen captures.
class SdlBackend {
 public:
  // Opens a resizable window; null, with `error` saying why, when there is no display.
  static std::unique_ptr<SdlBackend> openWindow(const WindowSettings& settings, std::string& error);
  // Draws into a surface of width x height pixels; needs no display.
  static std::unique_ptr<SdlBackend> openOffscreen(int width, int height, std::string& error);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool hasWindow() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_; }
  // The offscreen target (null with a window). It holds the last frame drawn.
  SDL_Surface* surface() const { return surface_; }
  SdlRenderer& renderer() { return *renderer_; }
  // The view's frame: the window's size in window coordinates (mouse positions use them), or
  // the surface's.
  Size frameSize() const;
  // Shows the frame drawn since the last call, if one was (window only).
  void present();

 private:
  SdlBackend() = default;
  bool finish(std::string& error);

  bool video_ = false;
  bool images_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<TtfTextMeasurer> text_;
  SdlImageSizeSource sizes_;
};

}  // namespace engine::sdl
