#pragma once

#include "engine/application.h"
#include "engine/scene.h"

namespace desktop {

// Stands in for the game's application object until that is wired into the desktop main: two
// pages of sprites (card faces, a back, a button), labels, a progress bar, particles, a list and
// running actions, which change places through a fade every few seconds or when the button is
// tapped. The back key ends it.
class DemoApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

// Seconds a page shows before the fade to the other one.
inline constexpr float kDemoPageSeconds = 6.0f;
inline constexpr float kDemoFadeSeconds = 0.5f;

// Page 0 or 1 of the demo.
engine::ScenePtr createDemoScene(int page);

}  // namespace desktop
