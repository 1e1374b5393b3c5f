// A Klondike frame drawn by the SDL backend offscreen, with the generated art: the dealt table
// is on screen and the turned cards show their faces.

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_backend.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

using sdl_testing::Rgb;
using KlondikeRender = sdl_testing::OffscreenTable<KlondikeTable>;

TEST_F(KlondikeRender, TheDealtTableIsDrawn) {
  scriptDeal({{25, {H, 1}}});
  start();
  h.advance(3.0);  // card 25 lies on column 1, face down
  const engine::Vec2 corner = pos(25) + engine::Vec2(20, 30);  // plain paper on a face
  const Rgb back = pixel(corner);
  h.advance(1.5);  // turned: the Ace of hearts
  const Rgb face = pixel(corner);
  EXPECT_FALSE(sdl_testing::near(face, back, 30)) << face << " " << back;
  // The background shows between the columns and the foundations' row.
  EXPECT_FALSE(sdl_testing::near(pixel({88, 600}), face, 30));
  saveShot("KARDOVANE_KLONDIKE_SHOT");
}

}  // namespace
