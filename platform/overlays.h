#pragma once

// The screen-side overlays the bridge shows over the running scene, by name at a fixed z-order.

#include "platform/comman_bridge.h"

namespace platform {

// Makes the overlay and adds it to the running scene; false (logged) when there is no scene or
// the factory makes nothing.
bool showOverlay(const CommanBridge::OverlayFactory& factory, const char* name);

}  // namespace platform
