#include "screens/registration.h"

#include "app/scene_registry.h"
#include "screens/splash_screen.h"

namespace screens {

void registerFirstScene() { app::setFirstSceneFactory([] { return SplashScreen::createScene(); }); }

}  // namespace screens
