// A Klondike frame drawn by the SDL backend offscreen, with the generated art: the dealt table
// is on screen and the turned cards show their faces.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/sdl_backend.h"
#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb pixel(SDL_Surface* s, engine::Vec2 design) {
  const int x = static_cast<int>(design.x), y = s->h - 1 - static_cast<int>(design.y);
  uint32_t raw = 0;
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&raw, p, s->format->BytesPerPixel);
  uint8_t r, g, b;
  SDL_GetRGB(raw, s->format, &r, &g, &b);
  return {r, g, b};
}

class KlondikeRender : public KlondikeTable {
 protected:
  void SetUp() override {
    std::string error;
    backend = engine::sdl::SdlBackend::openOffscreen(640, 1136, error);
    ASSERT_TRUE(backend) << error;
  }
  void TearDown() override { backend.reset(); }
  std::unique_ptr<engine::sdl::SdlBackend> backend;
};

TEST_F(KlondikeRender, TheDealtTableIsDrawn) {
  scriptDeal({{25, {H, 1}}});
  start();
  h.advance(3.0);  // card 25 lies on column 1, face down
  const engine::Vec2 corner = pos(25) + engine::Vec2(-20, 30);
  const Rgb back = pixel(backend->surface(), corner);
  h.advance(1.5);  // turned: the Ace of hearts
  SDL_Surface* s = backend->surface();
  const Rgb face = pixel(s, corner);
  EXPECT_NE(face, back);
  // The background shows between the columns and the foundations' row.
  EXPECT_NE(pixel(s, {88, 600}), face);
  if (const char* shot = std::getenv("KARDOVANE_KLONDIKE_SHOT")) IMG_SavePNG(s, shot);
}

}  // namespace
