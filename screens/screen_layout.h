#pragma once

// Where the screens place things: fractions of the visible design area, and the factors that
// relate the design size (640 x 1136) to the one in use. Until the launch has fitted the design
// size the factors are 1.

#include "engine/geometry.h"

namespace screens {

// The visible design area (W x H).
engine::Size visibleArea();
// A point at fractions of the visible area.
engine::Vec2 atFraction(float fx, float fy);

// screenSize against 640 x 1136; the divisors change places when the design is not taller than
// it is wide.
struct DesignFactors {
  float sx = 1;  // across
  float sy = 1;  // up
  float s = 1;   // their mean, the screens' uniform factor
};
DesignFactors designFactors();

}  // namespace screens
