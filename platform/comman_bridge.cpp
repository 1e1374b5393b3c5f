#include "platform/comman_bridge.h"

#include <memory>

CommanBridge* CommanBridge::getInstance() {
  // Never added to a scene and never released: the holder outlives every other object, so the
  // bridge is still there for whatever runs while the process ends.
  static const auto* holder = new std::shared_ptr<CommanBridge>([] {
    auto bridge = std::make_shared<CommanBridge>();
    bridge->init();
    return bridge;
  }());
  return holder->get();
}

CommanBridge::~CommanBridge() = default;

bool CommanBridge::init() { return true; }
