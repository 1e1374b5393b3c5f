// A Tripeaks frame drawn by the SDL backend offscreen, with the generated art: the dealt peaks
// are on screen, the base row turns face up and the stock fans out.

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_backend.h"
#include "tests/games/tripeaks/tripeaks_fixture.h"
#include "tests/sdl/sdl_fixture.h"

using namespace tripeaks_testing;

namespace {

using sdl_testing::Rgb;
using TripeaksRender = sdl_testing::OffscreenTable<TripeaksTable>;

TEST_F(TripeaksRender, TheDealtTableIsDrawn) {
  scriptDeal({{18, {H, 1}}});
  start();
  h.advance(3.5);  // card 18 lies in the base row, face down
  const engine::Vec2 paper = pos(18) + engine::Vec2(15, 25);  // plain paper on a face
  const Rgb back = pixel(paper);
  const engine::Vec2 farStock{90, 397};  // where the stock's last card will stand
  const Rgb before = pixel(farStock);
  h.advance(2.0);  // turned, and the stock fanned out
  const Rgb face = pixel(paper);
  EXPECT_FALSE(sdl_testing::near(face, back, 30)) << face << " " << back;
  EXPECT_FALSE(sdl_testing::near(pixel(farStock), before, 30)) << pixel(farStock) << " " << before;
  // The background shows between the peaks and the stock.
  EXPECT_FALSE(sdl_testing::near(pixel({320, 600}), face, 30));
  saveShot("KARDOVANE_TRIPEAKS_SHOT");
}

}  // namespace
