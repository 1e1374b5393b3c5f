#include "games/klondike/klondike.h"
#include "table/screen_links.h"

void registerKlondikeScene() {
  table::registerTable(app::Game::Klondike, true, [] { return Klondike::createScene(); });
}
