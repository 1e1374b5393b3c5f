/*
 * Turns pile, foundation and row numbers into table positions, scaling the layout fractions by the
 * current view size through the shared table helpers.
 */
#include "games/freecell/freecell_layout.h"

#include "app/globals.h"
#include "games/freecell/freecell_rules.h"
#include "table/table_layout.h"

namespace freecell {

engine::Vec2 at(engine::Vec2 fraction) { return table::atView(fraction); }

int foundationX(int k) { return table::steppedX(kFoundationFirstX, kFoundationStepX, k); }
// Free cells start at pile 9, which becomes step 1.
int cellX(int pile) { return table::steppedX(kCellFirstX, kCellStepX, pile - kFirstCell + 1); }
int columnX(int k) { return table::steppedX(kColumnFirstX, kColumnStepX, k); }
float topRowY() { return kTopRowY * ViewResolutionSize.height; }
// Rows count from 0 and go down the screen, so row 2 lies 70 units below the base.
float columnCardY(int row) { return kColumnY * ViewResolutionSize.height - static_cast<float>(kRowGap * row); }

engine::Vec2 pileBasePosition(int pile) {
  if (isCell(pile)) return {static_cast<float>(cellX(pile)), topRowY()};
  return {static_cast<float>(columnX(pile)), columnCardY(0)};
}
engine::Vec2 foundationPosition(int k) { return {static_cast<float>(foundationX(k)), topRowY()}; }

}  // namespace freecell
