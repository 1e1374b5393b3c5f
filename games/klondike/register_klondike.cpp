#include "app/globals.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "app/solitaire_app.h"
#include "games/klondike/klondike.h"

void registerKlondikeScene() {
  app::setGameSceneFactory(1, [] {
    // Opened with no history in memory (the program starting on the table, with no loading
    // screen before it): read the saved game first, as the loading screen does, so that a
    // resumable game resumes.
    if (VKlondikeUserData.empty()) {
      level_int = 1;
      SolitaireApp::DataLoad(app::readTotalmoves(app::Game::Klondike));
    }
    return Klondike::createScene();
  });
}
