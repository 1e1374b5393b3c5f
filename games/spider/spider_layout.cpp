/*
 * Turns the fractions of the header into positions for the current ViewResolutionSize, which is
 * read afresh on each call. Column bases and stock piles step along in whole units, while dealt
 * cards keep their fraction after the first column.
 */
#include "games/spider/spider_layout.h"

#include "app/globals.h"

namespace spider {
namespace {

// x(1) = trunc(first x W), x(k + 1) = trunc(x(k) + step x W).
int truncatedSteps(float first, float step, int k) {
  const float w = ViewResolutionSize.width;
  int x = static_cast<int>(first * w);
  // At width 640, column 3 goes 34, 96, 158, while dealCardX(3) gives 159.44.
  for (int i = 1; i < k; ++i) x = static_cast<int>(static_cast<float>(x) + step * w);
  return x;
}

}  // namespace

engine::Vec2 at(engine::Vec2 fraction) {
  return {fraction.x * ViewResolutionSize.width, fraction.y * ViewResolutionSize.height};
}

int columnBaseX(int k) { return truncatedSteps(kColumnFirstX, kColumnStepX, k); }

float dealCardX(int k) {
  const float w = ViewResolutionSize.width;
  return static_cast<float>(static_cast<int>(kColumnFirstX * w)) + kColumnStepX * w * static_cast<float>(k - 1);
}

int columnTopY() { return static_cast<int>(kColumnY * ViewResolutionSize.height); }

int stockX(int k) { return truncatedSteps(kStockFirstX, kStockStepX, k); }

engine::Vec2 stockPosition(int k) { return {static_cast<float>(stockX(k)), kStockY * ViewResolutionSize.height}; }

engine::Vec2 runPilePosition(int r) {
  return {kRunPileX * ViewResolutionSize.width + kRunPileStep * static_cast<float>(r),
          kRunPileY * ViewResolutionSize.height};
}

}  // namespace spider
