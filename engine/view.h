#pragma once

#include "engine/geometry.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth, FixedHeight };

inline constexpr Size kDesignSize{640, 1136};

// A picture of one shape shown whole in an output of another: scaled uniformly to fit and
// centred, the two free sides left as bars. output = picture * scale + offset (either y way).
struct Letterbox {
  float scale = 1;
  Vec2 offset;
  bool operator==(const Letterbox&) const = default;
};
Letterbox fitCentred(Size picture, Size output);

// The frame (in pixels) the design is fitted to, the design space laid over it, and the window
// that shows it. The whole frame is visible: fixed width keeps the design width and shows as
// much height as the frame's shape allows, fixed height the other way round. The visible origin
// is (0, 0). A window of another shape (resized by the player or its window manager) shows the
// frame's picture scaled to fit and centred, the layout untouched.
class View {
 public:
  // Sets the frame and the window to it. A size of zero width or height (a minimised window)
  // keeps the previous one.
  void setFrameSize(Size pixels);
  Size getFrameSize() const { return frame_; }
  // The window's own size; the frame and the design fit stay.
  void setWindowSize(Size pixels);
  Size getWindowSize() const { return window_; }
  // Where the frame's picture lies in the window (window pixels, y down).
  Letterbox getLetterbox() const { return letterbox_; }
  void setDesignResolutionSize(Size design, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getVisibleSize() const { return visible_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  // Frame pixels per design unit.
  float getScale() const { return scale_; }
  // Window pixel coordinates (y down) to design coordinates (y up), through the letterbox; a
  // point on a bar maps outside the visible area.
  Vec2 windowToDesign(Vec2 pixel) const;
  Vec2 designToWindow(Vec2 design) const;
  // Whether the window pixel lies on the picture (not on a bar).
  bool isOnPicture(Vec2 pixel) const;

  void setContentScaleFactor(float f) { contentScale_ = f; }
  float getContentScaleFactor() const { return contentScale_; }

 private:
  void refit();
  Size frame_ = kDesignSize;
  Size window_ = kDesignSize;
  Size design_ = kDesignSize;
  Size visible_ = kDesignSize;
  ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
  float scale_ = 1;
  Letterbox letterbox_;
  float contentScale_ = 1;
};

}  // namespace engine
