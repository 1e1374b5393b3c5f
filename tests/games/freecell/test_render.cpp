// A FreeCell frame drawn by the SDL backend offscreen, with the generated art: the dealt table
// is on screen, its cards face up in the columns and the free cells and foundations empty.

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_backend.h"
#include "tests/games/freecell/freecell_fixture.h"
#include "tests/sdl/sdl_fixture.h"

using namespace freecell_testing;

namespace {

using sdl_testing::Rgb;
using FreeCellRender = sdl_testing::OffscreenTable<FreeCellTable>;

TEST_F(FreeCellRender, TheDealtTableIsDrawn) {
  start();
  const engine::Vec2 cell = base(9);
  h.advance(0.5);  // the pack waits on the first free cell
  const Rgb pack = pixel(cell + engine::Vec2(0, 10));
  h.advance(6.0);  // every card has landed
  const Rgb emptyCell = pixel(cell + engine::Vec2(0, 10));
  EXPECT_FALSE(sdl_testing::near(pack, emptyCell, 30)) << pack << " " << emptyCell;
  // The bottom card of column 1 shows its face, unlike the background beside the columns.
  const engine::Vec2 bottom = pos(pile(1).back());
  const Rgb face = pixel(bottom + engine::Vec2(0, -20));
  EXPECT_FALSE(sdl_testing::near(face, pixel({10, 400}), 30));
  saveShot("KARDOVANE_FREECELL_SHOT");
}

}  // namespace
