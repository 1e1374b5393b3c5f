#pragma once

// Layout helpers the tables share: points given as fractions of the visible design area
// (`ViewResolutionSize`), and rows of piles whose x positions are whole design units, cut to
// an integer at every step.

#include "engine/geometry.h"

namespace table {

engine::Vec2 atView(engine::Vec2 fraction);
// x of the k-th pile (from 1) of a row: trunc(first x W), then each next trunc(x + step x W).
int steppedX(float first, float step, int k);

}  // namespace table
