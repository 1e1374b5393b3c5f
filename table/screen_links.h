#pragma once

// The screens a table leaves for: the loading screen (the home request) and the help pages.
// The tables do not include the screens; whoever wires the program registers their factories.
// Without one the request is logged and the table stays.

#include "app/scene_registry.h"
#include "engine/scene.h"

namespace table {

void setLoadingScreenFactory(app::SceneFactory factory);
void setHelpScreenFactory(app::SceneFactory factory);
// Null when no factory is registered.
engine::ScenePtr createLoadingScreen();
engine::ScenePtr createHelpScreen();

}  // namespace table
