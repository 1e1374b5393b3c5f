/*
 * Turns card ids and fractions of the visible area into table positions; the scene scales the slot
 * fractions with `at` once during set-up.
 */
#include "games/tripeaks/tripeaks_layout.h"

namespace tripeaks {

engine::Vec2 slotFraction(int id) {
  if (id < 0) return {};
  if (id < 3) return {kRow1X[id], kRowY[1]};
  if (id < 9) return {kRow2X[id - 3], kRowY[2]};
  if (id < 18) return {kRow3FirstX + static_cast<float>(id - 9) * kSlotStepX, kRowY[3]};
  if (id < 28) return {kRow4FirstX + static_cast<float>(id - 18) * kSlotStepX, kRowY[4]};
  return {};
}

engine::Vec2 at(engine::Vec2 fraction, engine::Size view) {
  return {fraction.x * view.width, fraction.y * view.height};
}

// Truncation compounds at each step: at width 640, k = 3 runs 240, 233, 226, 219, not 220.8.
int fanX(int k, float viewWidth) {
  int x = static_cast<int>(kStockAt.x * viewWidth);
  for (int i = 0; i < k; ++i) x = static_cast<int>(static_cast<float>(x) - kFanStepX * viewWidth);
  return x;
}

}  // namespace tripeaks
