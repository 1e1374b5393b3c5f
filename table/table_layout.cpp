/*
 * Turns fractions of ViewResolutionSize into design positions.
 */
#include "table/table_layout.h"

#include "app/globals.h"

namespace table {

engine::Vec2 atView(engine::Vec2 fraction) {
  return {fraction.x * ViewResolutionSize.width, fraction.y * ViewResolutionSize.height};
}

// W 720, first 0.1, step 0.13 give 72, 165, 258; uncut sums would end at 259.
int steppedX(float first, float step, int k) {
  const float w = ViewResolutionSize.width;
  int x = static_cast<int>(first * w);
  for (int i = 1; i < k; ++i) x = static_cast<int>(static_cast<float>(x) + step * w);
  return x;
}

}  // namespace table
