/*
 * Registers the FreeCell table with its scene factory and its snapshot check.
 */
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_rules.h"
#include "table/screen_links.h"

void registerFreeCellScene() {
  table::registerTable<FreeCellUserData>(true, [] { return FreeCell::createScene(); }, &freecell::snapshotProblem);
}
