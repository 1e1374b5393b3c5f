/*
 * Builds a node that takes the director's visible size at the moment of construction.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() {
  setAnchorPoint({0.5f, 1.0f});
  setIgnoreAnchorPointForPosition(true);
  setContentSize(Director::instance().getVisibleSize());
}

}  // namespace engine
