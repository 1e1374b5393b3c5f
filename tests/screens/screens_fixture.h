#pragma once

// A fresh process for the screens: globals at their start values, stand-in tables for the five
// games, a recording stand-in for the platform calls, and a harness over the generated art.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/scene_registry.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "screens/platform_calls.h"
#include "tests/support/harness.h"

namespace screens_testing {

// Records what the screens asked of the platform; the ad mediation's answers are set by hand.
class RecordingPlatform : public screens::PlatformCalls {
 public:
  struct Call {
    std::string name;
    double atSeconds;  // engine time of the call
  };
  void setPackageName() override { note("setPackageName"); }
  void initAdPlugins() override { note("initAdPlugins"); }
  void loadAdPlugins() override { note("loadAdPlugins"); }
  void showReviewPopUp() override { note("showReviewPopUp"); }
  void giveRate() override { note("giveRate"); }
  void removeReviewPopUp() override { note("Remove_ReviewPopUP"); }
  void showExitDialog() override { note("showExitDialog"); }
  int& reviewPromptCounter() override { return promptCounter; }
  void showFullAd() override { note("showFullAd"); }
  void showRewardAd() override {
    note("showRewardAd");
    reward = 0;
  }
  int rewardResult() override { return reward; }
  void showLoadingBar() override { note("showLoadingBar"); }
  void openShareSheet(const char* path) override { note(std::string("openShareSheet ") + path); }

  int count(const std::string& name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name);
    return out;
  }
  // The time of the first such call, -1 when none.
  double firstAt(const std::string& name) const {
    for (const Call& c : calls) {
      if (c.name == name) return c.atSeconds;
    }
    return -1;
  }

  std::vector<Call> calls;
  int promptCounter = 5;
  int reward = 0;

 private:
  void note(std::string name) {
    calls.push_back({std::move(name), engine::ticksToSeconds(engine::Director::instance().getTotalTicks())});
  }
};

// A table stand-in: a scene whose layer is named "Table<level>".
inline engine::ScenePtr standInTable(int level) {
  auto scene = engine::Scene::create();
  auto layer = engine::Node::create();
  layer->setName("Table" + std::to_string(level));
  scene->addChild(layer);
  return scene;
}

inline void freshCore() {
  app::resetGlobals();
  app::forgetSaveFileCaches();
  app::clearSceneFactories();
}

// Milliseconds since the epoch of a calendar day at noon (UTC, as the harness's calendar reads).
inline int64_t dayMs(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  return static_cast<int64_t>(timegm(&tm)) * 1000;
}

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() {
    freshCore();
    screens::setPlatformCalls(&platform);
    for (int level = 1; level <= 5; ++level) {
      app::setGameSceneFactory(level, [level] { return standInTable(level); });
    }
  }
  ~ScreensTest() override {
    screens::setPlatformCalls(nullptr);
    freshCore();
  }

  double now() const { return engine::ticksToSeconds(engine::Director::instance().getTotalTicks()); }
  engine::Scene* running() const { return h.runningScene(); }
  // The first layer of the running scene that is a T.
  template <class T>
  T* layer() const {
    engine::Scene* scene = running();
    if (!scene) return nullptr;
    for (const engine::NodePtr& child : scene->getChildren()) {
      if (auto* t = dynamic_cast<T*>(child.get())) return t;
    }
    return nullptr;
  }
  // The centre of a node in design (world) coordinates.
  static engine::Vec2 centreOf(const engine::Node* node) {
    engine::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  void tapOn(const engine::Node* node) { h.tap(centreOf(node)); }
  // Progress steps of exactly 1 % (r = 0) or 3 % (r = 2^32 - 1).
  static void stepsOf(int percent, int count = 200) {
    engine::Random::instance().scriptUint32(std::vector<uint32_t>(static_cast<size_t>(count), percent == 3 ? 0xffffffffu : 0u));
  }

  RecordingPlatform platform;
  testing_support::Harness h;
};

}  // namespace screens_testing
