#pragma once

// An application for the frame loop's tests: it stops and starts the frames from its lifecycle
// hooks, as the game's application does, and records them; its scene holds one layer that records
// the touches (where they went down and up) and the keys it gets.

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scene.h"

namespace testing_support {

class RecordingApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    auto scene = engine::Scene::create();
    layer = engine::Layer::create();
    auto listener = engine::TouchAllAtOnceListener::create();
    listener->onTouchesBegan = [this](const engine::TouchList& t) { touches.push_back("down " + where(t)); };
    listener->onTouchesEnded = [this](const engine::TouchList& t) { touches.push_back("up " + where(t)); };
    layer->addEventListener(listener);
    auto keyListener = engine::KeyListener::create();
    keyListener->onKeyReleased = [this](int code) { keys.push_back(code); };
    layer->addEventListener(keyListener);
    scene->addChild(layer);
    engine::Director::instance().runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    calls.push_back("background");
    engine::Director::instance().stopAnimation();
  }
  void applicationWillEnterForeground() override {
    calls.push_back("foreground");
    engine::Director::instance().startAnimation();
  }
  static std::string where(const engine::TouchList& t) {
    return std::to_string(static_cast<int>(t.front().location.x)) + "," +
           std::to_string(static_cast<int>(t.front().location.y));
  }

  engine::Ptr<engine::Layer> layer;
  std::vector<std::string> touches;
  std::vector<int> keys;
  std::vector<std::string> calls;
};

}  // namespace testing_support
