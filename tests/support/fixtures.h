#pragma once

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "tests/support/harness.h"

namespace testing_support {

// A running scene holding one plain node, ready for actions and timers.
class NodeInRunningScene : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = engine::Scene::create();
    node = engine::Node::create();
    scene->addChild(node);
    h.startScene(scene);
  }
  Harness h;
  engine::ScenePtr scene;
  engine::NodePtr node;
};

}  // namespace testing_support
