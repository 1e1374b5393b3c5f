#pragma once

// The scenes the core starts but does not know: the layers above it register their factories
// (the executable wires them; tests fill in their own), so the core includes no screen or table.

#include <functional>

#include "engine/scene.h"

namespace app {

using SceneFactory = std::function<engine::ScenePtr()>;

// The launch's first scene: the splash screen once the screens register it. Until a factory is
// registered the launch runs an empty scene.
void setFirstSceneFactory(SceneFactory factory);
engine::ScenePtr createFirstScene();

// The table scene of a game, by `level_int` 1..5; the loading screen opens a game through it.
// A level with no factory gives an empty scene and a log line.
void setGameSceneFactory(int level, SceneFactory factory);
engine::ScenePtr createGameScene(int level);

// Forgets every factory.
void clearSceneFactories();

}  // namespace app
