#pragma once

// The finger of the drag benchmarks: it goes down on a point and then circles it, one move a
// frame, queued on the director as a backend queues a touch.
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/input.h"

namespace bench {

class CirclingTouch {
 public:
  // `radius` keeps every move past the tables' drag threshold.
  explicit CirclingTouch(engine::Vec2 at, float radius = 60) : at_(at) {
    for (size_t i = 0; i < points_.size(); ++i) {
      const double angle = 2 * 3.14159265358979 * static_cast<double>(i) / static_cast<double>(points_.size());
      points_[i] = {at.x + radius * static_cast<float>(std::cos(angle)),
                    at.y + radius * static_cast<float>(std::sin(angle))};
    }
  }
  void down() { queue(engine::InputEvent::Kind::TouchDown, at_); }
  // The next point on the circle.
  void move() {
    queue(engine::InputEvent::Kind::TouchMove, points_[next_]);
    next_ = (next_ + 1) % points_.size();
  }

 private:
  static void queue(engine::InputEvent::Kind kind, engine::Vec2 p) {
    engine::Director::instance().queueInput({kind, kTouchId, p});
  }
  static constexpr int kTouchId = 0;
  engine::Vec2 at_;
  std::array<engine::Vec2, 16> points_{};
  size_t next_ = 0;
};

}  // namespace bench
