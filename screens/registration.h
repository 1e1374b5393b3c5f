#pragma once

// What the executable calls to put the screens in place.

namespace screens {

// The splash screen becomes the launch's first scene.
void registerFirstScene();
// The bridge shows the rate popup and the daily wheel as overlays through these factories.
void registerBridgeOverlays();

}  // namespace screens
