#include "app/scene_registry.h"
#include "games/tripeaks/tripeaks.h"

void registerTripeaksScene() {
  // Tripeaks never resumes: whatever history the loading screen read, the set-up deals anew.
  app::setGameSceneFactory(5, [] { return Tripeaks::createScene(); });
}
