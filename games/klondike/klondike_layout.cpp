/*
 * Turns fractions of the visible area into design units, multiplying by ViewResolutionSize at each
 * call, so the results follow its current value.
 */
#include "games/klondike/klondike_layout.h"

#include "app/globals.h"

namespace klondike {

engine::Vec2 at(engine::Vec2 fraction) {
  return {fraction.x * ViewResolutionSize.width, fraction.y * ViewResolutionSize.height};
}

namespace {
int stepped(float first, float step, int k) {
  const float w = ViewResolutionSize.width;
  int x = static_cast<int>(first * w);
  // At a width of 640 the columns lie at 44, then 133 and 222, since the fraction lost at a step
  // is not carried on.
  for (int i = 1; i < k; ++i) x = static_cast<int>(static_cast<float>(x) + step * w);
  return x;
}
}  // namespace

int foundationX(int k) { return stepped(kFoundationFirstX, kFoundationStepX, k); }
int columnX(int k) { return stepped(kColumnFirstX, kColumnStepX, k); }
int columnCardY(int j) { return static_cast<int>(kColumnY * ViewResolutionSize.height) - j * kFanSpacing; }

}  // namespace klondike
