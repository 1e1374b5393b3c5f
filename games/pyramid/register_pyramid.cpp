#include "app/globals.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "app/solitaire_app.h"
#include "games/pyramid/pyramid.h"

void registerPyramidScene() {
  app::setGameSceneFactory(4, [] {
    // Opened with no history in memory (no loading screen before it): read the saved game
    // first, as the loading screen does, so that a resumable game resumes.
    if (VPyramidUserData.empty()) {
      level_int = 4;
      SolitaireApp::DataLoad(app::readTotalmoves(app::Game::Pyramid));
    }
    return Pyramid::createScene();
  });
}
