#pragma once

// The ad mediation and the bridge against scripted doubles: the headless harness with a running
// scene, settings under which the host's identity matches, a scripted host registered under the
// host class path, scripted AdMob, Unity and push plug-ins, and a fresh AdNetwork on first use.
// The window is 1000 x 2000 pixels, so a banner of 100 pixels squeezes to 0.95.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "platform/ad_network.h"
#include "platform/comman_bridge.h"
#include "platform/host_callbacks.h"
#include "platform/http_client.h"
#include "platform/platform_settings.h"
#include "tests/support/harness.h"
#include "tests/support/platform_doubles.h"

namespace testing_support {

class PlatformFixture : public ::testing::Test {
 public:
  static constexpr const char* kPackage = "org.kardovane.test";
  static constexpr const char* kHostClass = "org/kardovane/test/HostActivity";
  static inline const std::string kAppLovinKey = std::string(86, 'k');

  PlatformFixture() {
    app::resetGlobals();
    platform::Settings s;
    s.packageIdentifier = kPackage;
    s.appLovinSdkKey = kAppLovinKey;
    s.startAppAppId = "123456789";
    s.hostClassPath = kHostClass;
    s.storePageLink = "https://store.example/app";
    s.developerPageLink = "https://store.example/maker";
    s.supportMailbox = "help@example.org";
    platform::setSettings(s);
    platform::registerHostClass(kHostClass, host);
    platform::installAdPlugins({admob, unity, push});
    AdNetwork::destroyInstance();
    CurscreenSize = {1000, 2000};
    h.store().setFloat("AdScaleRatio", 1.0f);
    scene = engine::Scene::create();
    h.startScene(scene);
    calls.clear();
  }

  ~PlatformFixture() override {
    AdNetwork::destroyInstance();
    CommanBridge::setRatePopupFactory(nullptr);
    CommanBridge::setDailyRewardFactory(nullptr);
    platform::installAdPlugins({});
    platform::unregisterHostClasses();
    platform::setHttpClient(nullptr);
    platform::setSettings({});
    app::resetGlobals();
  }

  AdNetwork& ads() { return *AdNetwork::getInstance(); }
  CommanBridge& bridge() { return *CommanBridge::getInstance(); }

  // The host reports the identity the settings expect, and the engine takes it in.
  void reportIdentity(const std::string& package = kPackage, const std::string& key = kAppLovinKey) {
    host_callbacks::initscale(package);
    host_callbacks::initscale1(key);
    h.frame();
  }
  // A log line containing `part` among those from index `from` on.
  bool loggedSince(size_t from, const std::string& part) const {
    for (size_t i = from; i < h.logs().size(); ++i) {
      if (h.logs()[i].find(part) != std::string::npos) return true;
    }
    return false;
  }
  // What the splash screen does: identity, then the plug-ins.
  void startAds() {
    reportIdentity();
    ads().initAdPlugins();
    ads().loadAdPlugins();
  }

  Harness h;
  CallLog calls;
  std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>(calls);
  std::shared_ptr<ScriptedAdMob> admob = std::make_shared<ScriptedAdMob>(calls);
  std::shared_ptr<ScriptedUnity> unity = std::make_shared<ScriptedUnity>(calls);
  std::shared_ptr<ScriptedPush> push = std::make_shared<ScriptedPush>(calls);
  engine::ScenePtr scene;
};

}  // namespace testing_support
