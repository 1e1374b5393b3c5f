#pragma once

// The set-up steps every screen shares.

#include <functional>
#include <memory>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace screens {

// A new scene holding a new T whose init() has run; a layer whose set-up fails is released and
// the scene comes without it.
template <class T>
engine::ScenePtr sceneWith() {
  auto scene = engine::Scene::create();
  auto layer = std::make_shared<T>();
  if (layer->init()) scene->addChild(layer);
  return scene;
}

// An all-at-once touch listener on `node` whose touch-down runs `began` (nothing when empty);
// moves and lifts do nothing.
std::shared_ptr<engine::TouchAllAtOnceListener> addTouchListener(
    engine::Node& node, std::function<void(const engine::TouchList&)> began = {});

}  // namespace screens
