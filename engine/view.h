#pragma once

#include "engine/geometry.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth, FixedHeight };

inline constexpr Size kDesignSize{640, 1136};

// The window (frame) in pixels and the design space laid over it. The whole window is visible:
// fixed width keeps the design width and shows as much height as the window's shape allows,
// fixed height the other way round. The visible origin is (0, 0).
class View {
 public:
  // A frame of zero width or height (a minimised window) keeps the previous frame.
  void setFrameSize(Size pixels);
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(Size design, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getVisibleSize() const { return visible_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  // Window pixels per design unit.
  float getScale() const { return scale_; }
  // Window pixel coordinates (y down) to design coordinates (y up).
  Vec2 windowToDesign(Vec2 pixel) const;
  Vec2 designToWindow(Vec2 design) const;

  void setContentScaleFactor(float f) { contentScale_ = f; }
  float getContentScaleFactor() const { return contentScale_; }

 private:
  void refit();
  Size frame_ = kDesignSize;
  Size design_ = kDesignSize;
  Size visible_ = kDesignSize;
  ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
  float scale_ = 1;
  float contentScale_ = 1;
};

}  // namespace engine
