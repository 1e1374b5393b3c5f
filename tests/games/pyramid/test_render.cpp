// A Pyramid frame drawn by the SDL backend offscreen, with the generated art: the dealt pyramid
// is on screen and its cards show their faces once the deal has turned them.

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_backend.h"
#include "tests/games/pyramid/pyramid_fixture.h"
#include "tests/sdl/sdl_fixture.h"

using namespace pyramid_testing;

namespace {

using sdl_testing::Rgb;
using PyramidRender = sdl_testing::OffscreenTable<PyramidTable>;

TEST_F(PyramidRender, TheDealtPyramidIsDrawn) {
  scriptDeal({{0, {H, 1}}});
  start();
  h.advance(3.9);  // every card in its place, the apex face down
  const engine::Vec2 corner = pos(0) + engine::Vec2(25, 40);  // plain paper on a face
  const Rgb back = pixel(corner);
  h.advance(0.5);  // turned: the Ace of hearts
  const Rgb face = pixel(corner);
  EXPECT_FALSE(sdl_testing::near(face, back, 30)) << face << " " << back;
  // The table shows between the pyramid and the piles.
  EXPECT_FALSE(sdl_testing::near(pixel({40, 480}), face, 30));
  saveShot("KARDOVANE_PYRAMID_SHOT");
}

}  // namespace
