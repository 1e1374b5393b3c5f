// Where a frame's picture may differ from the last one: the pixels of the calls that changed,
// came or went, and no others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_frame_ops.h"

namespace {

using engine::sdl::DrawOp;
using engine::sdl::FrameOps;

// A fill of the square of side 10 at (x, y) in `shade`.
DrawOp fill(int x, int y, uint8_t shade = 200) {
  DrawOp op;
  op.dst = SDL_FRect{static_cast<float>(x), static_cast<float>(y), 10, 10};
  op.color = {shade, shade, shade, 255};
  op.bounds = SDL_Rect{x, y, 10, 10};
  return op;
}

TEST(FrameOps, TheDamageIsWhereCallsChangedCameOrWent) {
  const std::vector<DrawOp> before = {fill(0, 0), fill(100, 0), fill(200, 0), fill(300, 0)};
  struct Case {
    const char* what;
    std::vector<DrawOp> now;
    SDL_Rect damage;
  };
  const Case cases[] = {
      {"the same calls", before, {0, 0, 0, 0}},
      {"one moved", {fill(0, 0), fill(110, 0), fill(200, 0), fill(300, 0)}, {100, 0, 20, 10}},
      {"one recoloured", {fill(0, 0), fill(100, 0), fill(200, 0, 90), fill(300, 0)}, {200, 0, 10, 10}},
      {"two apart changed", {fill(0, 0, 1), fill(100, 0), fill(200, 0), fill(300, 0, 1)}, {0, 0, 310, 10}},
      {"one came", {fill(0, 0), fill(100, 0), fill(150, 50), fill(200, 0), fill(300, 0)}, {150, 50, 10, 10}},
      {"one went", {fill(0, 0), fill(200, 0), fill(300, 0)}, {100, 0, 10, 10}},
      {"two swapped places in the order", {fill(0, 0), fill(200, 0), fill(100, 0), fill(300, 0)}, {100, 0, 110, 10}},
      {"all went", {}, {0, 0, 310, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameOps ops;
    ops.begin();
    for (const DrawOp& op : before) ops.add(op);
    ops.begin();
    for (const DrawOp& op : c.now) ops.add(op);
    const SDL_Rect d = ops.damage();
    EXPECT_EQ(std::vector<int>({d.x, d.y, d.w, d.h}), std::vector<int>({c.damage.x, c.damage.y, c.damage.w, c.damage.h}));
  }
}

}  // namespace
