/*
 * Turns fractions of ViewResolutionSize into points and screenSize into scale factors, reading
 * both globals afresh at each call.
 */
#include "screens/screen_layout.h"

#include "app/globals.h"

namespace screens {

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
}  // namespace

engine::Size visibleArea() { return ViewResolutionSize; }

engine::Vec2 atFraction(float fx, float fy) {
  engine::Size area = visibleArea();
  return {area.width * fx, area.height * fy};
}

DesignFactors designFactors() {
  DesignFactors f;
  if (screenSize.width <= 0 || screenSize.height <= 0) return f;
  bool portrait = screenSize.width < screenSize.height;
  // 1280 x 2272 gives 2 and 2, and so does 2272 x 1280; a square counts as landscape.
  f.sx = screenSize.width / (portrait ? kDesignWidth : kDesignHeight);
  f.sy = screenSize.height / (portrait ? kDesignHeight : kDesignWidth);
  f.s = (f.sx + f.sy) / 2;
  return f;
}

}  // namespace screens
