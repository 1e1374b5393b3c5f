/*
 * Turns the layout's fractions into design units and places the pyramid's cards and row texts.
 */
#include "games/pyramid/pyramid_layout.h"

#include "app/globals.h"
#include "games/pyramid/pyramid_rules.h"

namespace pyramid {

engine::Vec2 at(engine::Vec2 fraction) {
  return {fraction.x * ViewResolutionSize.width, fraction.y * ViewResolutionSize.height};
}

engine::Vec2 pyramidSlot(int id) {
  const float w = ViewResolutionSize.width;
  const int row = rowOfId(id);
  // At 640 x 1136, card 2 starts from 307, shifts to 264, then steps to 353; its y is 920 - 55 =
  // 865.
  int x = static_cast<int>(kApexX * w);
  for (int r = 1; r < row; ++r) x = static_cast<int>(static_cast<float>(x) - kRowShiftX * w);
  for (int k = firstIdOfRow(row); k < id; ++k) x = static_cast<int>(static_cast<float>(x) + kCardStepX * w);
  const int y = static_cast<int>(kApexY * ViewResolutionSize.height) - (row - 1) * kRowSpacing;
  return {static_cast<float>(x), static_cast<float>(y)};
}

// Row 7 gets the base point; row 5 lies 110 units higher.
engine::Vec2 rowClearPoint(int row) {
  engine::Vec2 p = at(kRowClearAt);
  p.y += static_cast<float>(kRowSpacing * (kRowCount - row));
  return p;
}

}  // namespace pyramid
