/*
 * Keeps the launch factory in one slot and the table factories in a map by level, and turns a
 * missing factory or a null scene into a logged empty scene.
 */
#include "app/scene_registry.h"

#include <map>
#include <utility>

#include "engine/log.h"

namespace app {
namespace {

// Built on the first call, so registering works even during static initialisation.
SceneFactory& firstFactory() {
  static SceneFactory factory;
  return factory;
}

std::map<int, SceneFactory>& gameFactories() {
  static std::map<int, SceneFactory> factories;
  return factories;
}

engine::ScenePtr orEmpty(engine::ScenePtr scene, const char* what, int level) {
  if (scene) return scene;
  engine::log("no %s scene for level %d; running an empty scene", what, level);
  return engine::Scene::create();
}

}  // namespace

void setFirstSceneFactory(SceneFactory factory) { firstFactory() = std::move(factory); }

engine::ScenePtr createFirstScene() {
  const SceneFactory& factory = firstFactory();
  if (!factory) {
    engine::log("no first scene registered; running an empty scene");
    return engine::Scene::create();
  }
  return orEmpty(factory(), "first", 0);
}

void setGameSceneFactory(int level, SceneFactory factory) {
  if (factory) {
    gameFactories()[level] = std::move(factory);
  } else {
    // createGameScene calls whatever entry it finds, and calling an empty std::function throws, so
    // none is stored.
    gameFactories().erase(level);
  }
}

engine::ScenePtr createGameScene(int level) {
  auto it = gameFactories().find(level);
  return orEmpty(it == gameFactories().end() ? nullptr : it->second(), "game", level);
}

void clearSceneFactories() {
  // Null empties the function, which createFirstScene tests before calling.
  firstFactory() = nullptr;
  gameFactories().clear();
}

}  // namespace app
