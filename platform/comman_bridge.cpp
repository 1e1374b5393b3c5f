#include "platform/comman_bridge.h"

#include <memory>

CommanBridge* CommanBridge::getInstance() {
  // Never added to a scene and never released.
  static const std::shared_ptr<CommanBridge> instance = [] {
    auto bridge = std::make_shared<CommanBridge>();
    bridge->init();
    return bridge;
  }();
  return instance.get();
}

CommanBridge::~CommanBridge() = default;

bool CommanBridge::init() { return true; }
