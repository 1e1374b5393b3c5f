/*
 * Fits a design space to a frame and the frame to a window, and converts points between window and
 * design. Each accepted size change runs refit(), which derives the scale, visible size and
 * letterbox that the conversions read.
 */
#include "engine/view.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/redraw.h"

namespace engine {
namespace {

bool usable(Size pixels, const char* what) {
  if (pixels.width > 0 && pixels.height > 0) return true;
  log("%s size %gx%g ignored", what, static_cast<double>(pixels.width), static_cast<double>(pixels.height));
  return false;
}

}  // namespace

Letterbox fitCentred(Size picture, Size output) {
  // Written as a negated test so that NaN also yields the default letterbox, scale 1 without
  // offset.
  if (!(picture.width > 0 && picture.height > 0 && output.width > 0 && output.height > 0)) return {};
  const float scale = std::min(output.width / picture.width, output.height / picture.height);
  return {scale, {(output.width - picture.width * scale) * 0.5f, (output.height - picture.height * scale) * 0.5f}};
}

void View::setFrameSize(Size pixels) {
  if (!usable(pixels, "frame")) return;
  frame_ = pixels;
  // Discards an earlier window size, so call setWindowSize() after this one.
  window_ = pixels;
  refit();
}

void View::setWindowSize(Size pixels) {
  if (!usable(pixels, "window")) return;
  window_ = pixels;
  refit();
}

void View::setDesignResolutionSize(Size design, ResolutionPolicy policy) {
  if (!usable(design, "design")) return;
  design_ = design;
  policy_ = policy;
  refit();
}

void View::refit() {
  if (policy_ == ResolutionPolicy::FixedWidth) {
    scale_ = frame_.width / design_.width;
    // A 1280x1920 frame with a 640x1136 design gives scale 2 and a visible size of 640x960.
    visible_ = {design_.width, frame_.height * design_.width / frame_.width};
  } else {
    scale_ = frame_.height / design_.height;
    visible_ = {frame_.width * design_.height / frame_.height, design_.height};
  }
  letterbox_ = fitCentred(frame_, window_);
  // A new size or fit draws the picture anew (a window resized or exposed must not keep a stale one).
  markRedraw();
}

Vec2 View::windowToDesign(Vec2 pixel) const {
  // Undoes the letterbox before the design scale; both divisors stay nonzero because usable()
  // rejects empty sizes.
  const Vec2 frame = (pixel - letterbox_.offset) * (1.0f / letterbox_.scale);
  return {frame.x / scale_, visible_.height - frame.y / scale_};
}

Vec2 View::designToWindow(Vec2 design) const {
  const Vec2 frame{design.x * scale_, (visible_.height - design.y) * scale_};
  return frame * letterbox_.scale + letterbox_.offset;
}

bool View::isOnPicture(Vec2 pixel) const {
  const Vec2 from = letterbox_.offset;
  const Vec2 to = from + Vec2{frame_.width, frame_.height} * letterbox_.scale;
  // The right and bottom edges are excluded.
  return pixel.x >= from.x && pixel.x < to.x && pixel.y >= from.y && pixel.y < to.y;
}

}  // namespace engine
