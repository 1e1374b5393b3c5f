#pragma once

// For tests of the whole application as the desktop program makes it: the state a new process
// starts from, and the factories the application's screens and tables leave registered.

#include <string>

#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/scene_registry.h"
#include "platform/ad_network.h"
#include "platform/comman_bridge.h"
#include "platform/platform_settings.h"
#include "screens/platform_calls.h"
#include "table/screen_links.h"

namespace testing_support {

// The globals, the save files read, the scene factories, the bridge's calls and the ad
// mediation as a new process finds them.
inline void freshApplication() {
  app::resetGlobals();
  app::forgetSaveFileCaches();
  app::clearSceneFactories();
  screens::setPlatformCalls(nullptr);
  AdNetwork::destroyInstance();
}

// The desktop stand-in's identity (the host class and every network's keys), with an ad server
// and links that lead nowhere.
inline platform::Settings standInSettings() {
  platform::Settings s;
  s.packageIdentifier = "org.kardovane.desktop";
  s.appLovinSdkKey = std::string(86, 'k');
  s.startAppAppId = "000000000";
  s.hostClassPath = "org/kardovane/desktop/HostActivity";
  s.adServerAddress = "https://ads.kardovane.invalid";
  s.storePageLink = "https://store.kardovane.invalid/app";
  s.supportMailbox = "support@kardovane.invalid";
  return s;
}

// The screens the tables and the bridge were given to open, forgotten.
inline void dropScreenFactories() {
  table::setLoadingScreenFactory(nullptr);
  table::setHelpScreenFactory(nullptr);
  CommanBridge::setRatePopupFactory(nullptr);
  CommanBridge::setDailyRewardFactory(nullptr);
}

}  // namespace testing_support
