#include "games/tripeaks/tripeaks.h"
#include "table/screen_links.h"

// Tripeaks never resumes: whatever history the loading screen read, the set-up deals anew.
void registerTripeaksScene() {
  table::registerTable(app::Game::Tripeaks, false, [] { return Tripeaks::createScene(); });
}
