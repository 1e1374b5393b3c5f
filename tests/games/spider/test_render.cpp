// A Spider frame drawn by the SDL backend offscreen, with the generated art: the dealt table is
// on screen and the turned cards show their faces.

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_backend.h"
#include "tests/games/spider/spider_fixture.h"
#include "tests/sdl/sdl_fixture.h"

using namespace spider_testing;

namespace {

using sdl_testing::Rgb;

using SpiderRender = sdl_testing::OffscreenTable<SpiderTable>;

TEST_F(SpiderRender, TheDealtTableIsDrawn) {
  scriptDeal({{50, 1}});
  start();
  h.advance(12.4);  // card 50 lies on column 1, face down
  const engine::Vec2 corner = pos(50) + engine::Vec2(12, -25);  // plain paper on a face
  const Rgb back = pixel(corner);
  h.advance(0.5);  // turned: an Ace
  const Rgb face = pixel(corner);
  EXPECT_FALSE(sdl_testing::near(face, back, 30)) << face << " " << back;
  // The background shows below the columns.
  EXPECT_FALSE(sdl_testing::near(pixel({320, 400}), face, 30));
  saveShot("KARDOVANE_SPIDER_SHOT");
}

}  // namespace
