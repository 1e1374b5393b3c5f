#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_images.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_text.h"
#include "engine/geometry.h"

namespace engine::sdl {

// The largest window or offscreen side SDL draws (its renderers' limit).
inline constexpr int kMaxFrameSide = 16384;

struct WindowSettings {
  std::string title = "Kardovane";
  // The size asked for; a screen too small for it gets the same shape, smaller (fitToScreen).
  int width = 640;
  int height = 1136;
  bool fitToScreen = true;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The size a window asked for gets on a screen whose usable area is `usable`: the same, or when
// it does not fit (a title bar's height left free) the same shape, smaller, never a fraction of a
// pixel wider than the shape asked for.
WindowSize fitToScreen(WindowSize asked, WindowSize usable);

// The SDL backend's parts, installed as the engine's backend while the object lives: a
// renderer (a window's, or a software one drawing into a surface of its own, which needs no
// display at all), image sizes, text measured with the fonts, screen captures.
class SdlBackend {
 public:
  // Opens a resizable window; null, with `error` saying why, when there is no display. A video
  // driver that shows nothing on a screen (SDL's offscreen or dummy one) counts as no display,
  // unless it was named in SDL_VIDEODRIVER: SDL falls back to them when it finds no screen.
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
  // Watches the window's events: a window shown again or resized is painted whole.
  static int onWindowEvent(void* self, SDL_Event* event);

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
