#pragma once

// Frames drawn per second of the screen's own time: a frame is drawn only when something it shows
// changed, so an animation draws every frame (60 a second) and a still screen none.

#include <cstdint>

#include "engine/director.h"

namespace bench {

// Counts the frames drawn from its making on.
class FramesDrawn {
 public:
  FramesDrawn() : drawnAtStart_(engine::Director::instance().getFramesDrawn()) {}
  // Per second of engine time over `frames` frames run since the making.
  double perSecond(int64_t frames) const {
    const engine::Director& d = engine::Director::instance();
    const double seconds = static_cast<double>(frames) * d.getAnimationInterval();
    return seconds > 0 ? static_cast<double>(d.getFramesDrawn() - drawnAtStart_) / seconds : 0.0;
  }

 private:
  uint64_t drawnAtStart_;
};

}  // namespace bench
