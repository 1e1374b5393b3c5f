#include "games/freecell/freecell.h"
#include "table/screen_links.h"

void registerFreeCellScene() {
  table::registerTable(app::Game::FreeCell, true, [] { return FreeCell::createScene(); });
}
