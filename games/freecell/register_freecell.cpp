#include "app/globals.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "app/solitaire_app.h"
#include "games/freecell/freecell.h"

void registerFreeCellScene() {
  app::setGameSceneFactory(3, [] {
    // Opened with no history in memory (the program starting on the table, with no loading
    // screen before it): read the saved game first, as the loading screen does, so that a
    // resumable game resumes.
    if (VFreeCellUserData.empty()) {
      level_int = 3;
      SolitaireApp::DataLoad(app::readTotalmoves(app::Game::FreeCell));
    }
    return FreeCell::createScene();
  });
}
