#include "engine/view.h"

#include "engine/log.h"

namespace engine {

void View::setFrameSize(Size pixels) {
  if (!(pixels.width > 0 && pixels.height > 0)) {
    log("frame size %gx%g ignored", static_cast<double>(pixels.width), static_cast<double>(pixels.height));
    return;
  }
  frame_ = pixels;
  refit();
}

void View::setDesignResolutionSize(Size design, ResolutionPolicy policy) {
  if (!(design.width > 0 && design.height > 0)) {
    log("design size %gx%g ignored", static_cast<double>(design.width), static_cast<double>(design.height));
    return;
  }
  design_ = design;
  policy_ = policy;
  refit();
}

void View::refit() {
  if (policy_ == ResolutionPolicy::FixedWidth) {
    scale_ = frame_.width / design_.width;
    visible_ = {design_.width, frame_.height * design_.width / frame_.width};
  } else {
    scale_ = frame_.height / design_.height;
    visible_ = {frame_.width * design_.height / frame_.height, design_.height};
  }
}

Vec2 View::windowToDesign(Vec2 pixel) const { return {pixel.x / scale_, visible_.height - pixel.y / scale_}; }

Vec2 View::designToWindow(Vec2 design) const { return {design.x * scale_, (visible_.height - design.y) * scale_}; }

}  // namespace engine
