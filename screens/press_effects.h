#pragma once

// The button animations the screens share.

#include "engine/action.h"
#include "engine/node.h"

namespace screens {

// The press animation: three scale steps of `stepSeconds`, to (0.9, 1), to (1, 0.9), back to 1.
engine::ActionPtr pressSquash(float stepSeconds = 0.1f);
// A pulse: to 0.9 of `scale` and back, `halfSeconds` each way.
engine::ActionPtr pressPulse(float scale, float halfSeconds);

}  // namespace screens
