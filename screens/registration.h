#pragma once

// What the executable calls to put the screens in place.

namespace screens {

// The splash screen becomes the launch's first scene.
void registerFirstScene();

}  // namespace screens
