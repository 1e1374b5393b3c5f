#include "games/freecell/freecell_layout.h"

#include "app/globals.h"
#include "games/freecell/freecell_rules.h"

namespace freecell {

engine::Vec2 at(engine::Vec2 fraction) {
  return {fraction.x * ViewResolutionSize.width, fraction.y * ViewResolutionSize.height};
}

namespace {
int stepped(float first, float step, int k) {
  const float w = ViewResolutionSize.width;
  int x = static_cast<int>(first * w);
  for (int i = 1; i < k; ++i) x = static_cast<int>(static_cast<float>(x) + step * w);
  return x;
}
}  // namespace

int foundationX(int k) { return stepped(kFoundationFirstX, kFoundationStepX, k); }
int cellX(int pile) { return stepped(kCellFirstX, kCellStepX, pile - kFirstCell + 1); }
int columnX(int k) { return stepped(kColumnFirstX, kColumnStepX, k); }
float topRowY() { return kTopRowY * ViewResolutionSize.height; }
float columnCardY(int row) { return kColumnY * ViewResolutionSize.height - static_cast<float>(kRowGap * row); }

engine::Vec2 pileBasePosition(int pile) {
  if (isCell(pile)) return {static_cast<float>(cellX(pile)), topRowY()};
  return {static_cast<float>(columnX(pile)), columnCardY(0)};
}
engine::Vec2 foundationPosition(int k) { return {static_cast<float>(foundationX(k)), topRowY()}; }

}  // namespace freecell
