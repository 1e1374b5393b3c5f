/*
 * Builds layers sized once, at construction, from the visible size the director reports then.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

Ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getVisibleSize());
}

}  // namespace engine
