#include "games/pyramid/pyramid.h"
#include "table/screen_links.h"

void registerPyramidScene() {
  table::registerTable(app::Game::Pyramid, true, [] { return Pyramid::createScene(); });
}
