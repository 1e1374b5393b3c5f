/*
 * Hands the app and the platform bridge small factory functions for the screens; registering
 * builds nothing, since a screen is made when its factory is called.
 */
#include "screens/registration.h"

#include "app/scene_registry.h"
#include "platform/comman_bridge.h"
#include "screens/daily_reward.h"
#include "screens/rate_popup.h"
#include "screens/splash_screen.h"

namespace screens {

void registerFirstScene() { app::setFirstSceneFactory([] { return SplashScreen::createScene(); }); }

void registerBridgeOverlays() {
  CommanBridge::setRatePopupFactory([]() -> engine::NodePtr { return RatePopup::create(); });
  CommanBridge::setDailyRewardFactory([]() -> engine::NodePtr { return DailyReward::create(); });
}

}  // namespace screens
