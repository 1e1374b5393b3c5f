#pragma once

// The application the program runs, put together in one place: the desktop's main and the
// tests that play the whole game headless make it the same way.

#include <memory>

#include "engine/application.h"

namespace desktop {

// Registers the screens (the launch's first scene, the bridge's overlays), the table's links to
// the loading and help screens, and the game tables, then makes the application.
std::unique_ptr<engine::Application> makeApplication();

}  // namespace desktop
