#pragma once

// The screens a table leaves for: the loading screen (the home request, the theme shop's and the
// win's ad break), the help pages and the home screen (the win popup's button). They are the real
// screens unless whoever wires the program, or a test, registers other factories; an empty
// factory puts the real screen back.

#include "app/scene_registry.h"
#include "engine/scene.h"

namespace table {

void setLoadingScreenFactory(app::SceneFactory factory);
void setHelpScreenFactory(app::SceneFactory factory);
void setHomeScreenFactory(app::SceneFactory factory);
engine::ScenePtr createLoadingScreen();
engine::ScenePtr createHelpScreen();
engine::ScenePtr createHomeScreen();

}  // namespace table
