/*
 * Builds an overlay through the caller's factory and hangs it on the running scene under its name.
 */
#include "platform/overlays.h"

#include "engine/director.h"
#include "engine/log.h"

namespace platform {

bool showOverlay(const CommanBridge::OverlayFactory& factory, const char* name) {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  // Calling an empty std::function throws, so the factory is tested before it is called.
  engine::NodePtr overlay = scene && factory ? factory() : nullptr;
  if (!overlay) {
    engine::log("the overlay %s cannot be shown", name);
    return false;
  }
  scene->addChild(overlay, CommanBridge::kOverlayZOrder, name);
  return true;
}

}  // namespace platform
