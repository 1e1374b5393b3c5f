#pragma once

// A headless engine (the harness, with a private resource folder) drawing through the SDL
// backend into an offscreen surface, and ways to make images and read the pixels back.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "tests/support/harness.h"

namespace sdl_testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline bool near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb pixelAt(SDL_Surface* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1};
  uint32_t raw = 0;
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&raw, p, s->format->BytesPerPixel);
  uint8_t r, g, b;
  SDL_GetRGB(raw, s->format, &r, &g, &b);
  return {r, g, b};
}

// Pixel bounds (inclusive, y down) of the pixels that differ from `background`.
struct PixelBox {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool empty() const { return maxX < 0; }
};

inline PixelBox boundsOfNot(SDL_Surface* s, Rgb background, int tolerance = 8) {
  PixelBox box;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (near(pixelAt(s, x, y), background, tolerance)) continue;
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
    }
  }
  return box;
}

inline PixelBox boundsOf(SDL_Surface* s, Rgb colour, int tolerance = 40) {
  PixelBox box;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (!near(pixelAt(s, x, y), colour, tolerance)) continue;
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
    }
  }
  return box;
}

// Writes a PNG of `w` x `h` whose left half is `left` and right half `right`.
inline void writeImage(const std::string& path, int w, int h, Rgb left, Rgb right) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &l, SDL_MapRGBA(s->format, static_cast<Uint8>(left.r), static_cast<Uint8>(left.g), static_cast<Uint8>(left.b), 255));
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, static_cast<Uint8>(right.r), static_cast<Uint8>(right.g), static_cast<Uint8>(right.b), 255));
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The harness with its own resource folder and the SDL backend drawing into a surface of the
// frame's size.
class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr Rgb kRed{255, 0, 0};
  static constexpr Rgb kBlue{0, 0, 255};
  static constexpr Rgb kWhite{255, 255, 255};
  static constexpr Rgb kBlack{0, 0, 0};
  static constexpr int kWidth = 640, kHeight = 1136;

  void SetUp() override {
    std::string error;
    backend = engine::sdl::SdlBackend::openOffscreen(kWidth, kHeight, error);
    ASSERT_TRUE(backend) << error;
  }
  void TearDown() override { backend.reset(); }

  std::string resourcePath(const std::string& name) const { return h.writablePath() + "resources/" + name; }
  void image(const std::string& name, int w, int hgt, Rgb left, Rgb right) {
    writeImage(resourcePath(name), w, hgt, left, right);
  }
  void image(const std::string& name, int w, int hgt, Rgb colour) { image(name, w, hgt, colour, colour); }
  // A DejaVu font under the given resource name.
  void font(const std::string& name) {
    std::filesystem::copy_file(std::string(KARDOVANE_DEJAVU_DIR) + "/DejaVuSans.ttf", resourcePath(name),
                               std::filesystem::copy_options::overwrite_existing);
  }

  // A scene with a black backdrop, run at once.
  engine::ScenePtr start() {
    auto scene = engine::Scene::create();
    h.startScene(scene);
    return scene;
  }
  SDL_Surface* surface() const { return backend->surface(); }
  // The pixel under a design point (y up, scale 1).
  Rgb at(float x, float y) const {
    return pixelAt(surface(), static_cast<int>(x), static_cast<int>(static_cast<float>(kHeight) - y));
  }

  testing_support::Harness h{{.fixtureResources = true}};
  std::unique_ptr<engine::sdl::SdlBackend> backend;
};

// A game table's fixture (its harness and its scripted deals) with the SDL backend drawing the
// frames into a surface of the design size, and the generated art.
template <class TableFixture>
class OffscreenTable : public TableFixture {
 protected:
  void SetUp() override {
    std::string error;
    backend = engine::sdl::SdlBackend::openOffscreen(640, 1136, error);
    ASSERT_TRUE(backend) << error;
  }
  void TearDown() override { backend.reset(); }
  // The pixel under a design point (y up) in the last frame drawn.
  Rgb pixel(engine::Vec2 design) const {
    SDL_Surface* s = backend->surface();
    return pixelAt(s, static_cast<int>(design.x), s->h - 1 - static_cast<int>(design.y));
  }
  // The last frame drawn, saved as a PNG where the environment variable `variable` names, when
  // it is set: a picture of the table to look at.
  void saveShot(const char* variable) const {
    if (const char* shot = std::getenv(variable)) IMG_SavePNG(backend->surface(), shot);
  }
  std::unique_ptr<engine::sdl::SdlBackend> backend;
};

}  // namespace sdl_testing
