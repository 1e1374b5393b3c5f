#include "engine/backend/sdl/sdl_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backend.h"
#include "engine/backend/sdl/sdl_input.h"

namespace engine::sdl {
namespace {

// Room left for the window's title bar when it is fitted to the screen.
constexpr int kDecorationHeight = 48;
constexpr int kMinWindowWidth = 160;
constexpr int kMinWindowHeight = 284;

std::string sdlError(const char* what) { return std::string(what) + " (" + SDL_GetError() + ")"; }

// SDL's video drivers that open no window on a screen.
constexpr const char* kScreenlessDrivers[] = {"offscreen", "dummy"};

// Whether `driver` is one of the comma-separated names in `named`.
bool isNamed(const char* driver, const char* named) {
  if (!named) return false;
  const size_t length = SDL_strlen(driver);
  for (const char* p = named; *p;) {
    const char* end = SDL_strchr(p, ',');
    const size_t n = end ? static_cast<size_t>(end - p) : SDL_strlen(p);
    if (n == length && SDL_strncasecmp(p, driver, n) == 0) return true;
    p += n + (end ? 1 : 0);
  }
  return false;
}

// The reason the video driver SDL picked shows no window, or "" when it does (or when the user
// asked for it by name).
std::string screenlessDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return "SDL started no video driver";
  for (const char* screenless : kScreenlessDrivers) {
    if (SDL_strcasecmp(driver, screenless) == 0 && !isNamed(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
      return std::string("SDL found no screen and fell back to its ") + driver + " video driver";
    }
  }
  return {};
}

}  // namespace

WindowSize fitToScreen(WindowSize asked, WindowSize usable) {
  if (asked.width <= 0 || asked.height <= 0 || usable.width <= 0 || usable.height <= kDecorationHeight) return asked;
  const double k = std::min({1.0, static_cast<double>(usable.height - kDecorationHeight) / asked.height,
                             static_cast<double>(usable.width) / asked.width});
  if (k >= 1) return asked;
  const int h = std::max(kMinWindowHeight, static_cast<int>(std::lround(asked.height * k)));
  // The width is rounded down: a window a fraction of a pixel wider than the shape asked for
  // would be laid out as a wide screen.
  const int w = std::max(kMinWindowWidth, static_cast<int>(std::floor(static_cast<double>(h) * asked.width / asked.height)));
  return {w, h};
}

std::unique_ptr<SdlBackend> SdlBackend::openWindow(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<SdlBackend> b(new SdlBackend);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = sdlError("no display: SDL could not start a video driver");
    return nullptr;
  }
  b->video_ = true;
  if (const std::string why = screenlessDriver(); !why.empty()) {
    error = "no display: " + why;
    return nullptr;
  }
  int w = std::clamp(settings.width, 1, kMaxFrameSide), h = std::clamp(settings.height, 1, kMaxFrameSide);
  SDL_Rect usable;
  if (settings.fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const WindowSize fitted = fitToScreen({w, h}, {usable.w, usable.h});
    w = fitted.width;
    h = fitted.height;
  }
  b->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
  if (!b->window_) {
    error = sdlError("the window could not be opened");
    return nullptr;
  }
  // A software renderer's picture goes to the window through the display's shared memory. SDL
  // would otherwise hand it on through an OpenGL texture every frame, which over a software
  // rasteriser (no GPU: virtual and remote desktops) costs several times the copy. The
  // environment's SDL_FRAMEBUFFER_ACCELERATION still decides when set.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  b->sdl_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!b->sdl_) b->sdl_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->sdl_) {
    error = sdlError("the window has no renderer");
    return nullptr;
  }
  // After the renderer: making one may make the window anew for its graphics, without the
  // size hints given to the old one.
  SDL_SetWindowMinimumSize(b->window_, kMinWindowWidth, kMinWindowHeight);
  if (!b->finish(error)) return nullptr;
  SDL_AddEventWatch(&SdlBackend::onWindowEvent, b.get());
  // Making the renderer may hide and show the window again; those are not the player's doing,
  // and must not send the application to the background before it has started.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_WINDOWEVENT);
  return b;
}

std::unique_ptr<SdlBackend> SdlBackend::openOffscreen(int width, int height, std::string& error) {
  std::unique_ptr<SdlBackend> b(new SdlBackend);
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::clamp(width, 1, kMaxFrameSide), std::clamp(height, 1, kMaxFrameSide),
                                               32, SDL_PIXELFORMAT_ARGB8888);
  if (!b->surface_) {
    error = sdlError("no offscreen surface");
    return nullptr;
  }
  b->sdl_ = SDL_CreateSoftwareRenderer(b->surface_);
  if (!b->sdl_) {
    error = sdlError("no software renderer");
    return nullptr;
  }
  if (!b->finish(error)) return nullptr;
  return b;
}

bool SdlBackend::finish(std::string& error) {
  images_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!images_) {
    error = std::string("PNG images cannot be read (") + IMG_GetError() + ")";
    return false;
  }
  fonts_ = std::make_unique<FontCache>();
  renderer_ = std::make_unique<SdlRenderer>(sdl_, *fonts_);
  text_ = std::make_unique<TtfTextMeasurer>(*fonts_);
  setBackend(Backend{renderer_.get(), &sizes_, text_.get(), renderer_.get()});
  return true;
}

SdlBackend::~SdlBackend() {
  if (window_) SDL_DelEventWatch(&SdlBackend::onWindowEvent, this);
  if (renderer_ && backend().renderer == renderer_.get()) setBackend(Backend{});
  renderer_.reset();
  text_.reset();
  fonts_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (images_) IMG_Quit();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size SdlBackend::frameSize() const {
  int w = 0, h = 0;
  if (window_) {
    SDL_GetWindowSize(window_, &w, &h);
  } else if (surface_) {
    w = surface_->w;
    h = surface_->h;
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::present() {
  if (!renderer_ || !renderer_->takeDrawnFrame() || !window_) return;
  const SDL_Rect changed = renderer_->takeChangedArea();
  if (!renderer_->keepsOutput()) {
    SDL_RenderPresent(sdl_);
  } else if (!isEmpty(changed)) {
    // The software renderer paints the window's own surface: only the part painted anew goes to
    // the screen.
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  }
}

int SdlBackend::onWindowEvent(void* self, SDL_Event* event) {
  auto* backend = static_cast<SdlBackend*>(self);
  if (event->type != SDL_WINDOWEVENT || !backend->window_ || !backend->renderer_ ||
      event->window.windowID != SDL_GetWindowID(backend->window_)) {
    return 0;
  }
  if (losesPicture(event->window)) backend->renderer_->invalidate();  // painted whole again
  return 0;
}

}  // namespace engine::sdl
