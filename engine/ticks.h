#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// The one time base of actions, timers and frames. 600000 ticks a second makes a 1/60 s frame
// exactly 10000 ticks and every whole millisecond a whole number of ticks, so 0.5 s + 0.2 s
// lands on exactly the same tick as 0.7 s and equal due times compare equal.
using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 600000;
inline constexpr Ticks kTicksPerFrame = kTicksPerSecond / 60;

inline Ticks secondsToTicks(double seconds) {
  if (!(seconds > 0)) return 0;  // also catches NaN
  double t = std::round(seconds * static_cast<double>(kTicksPerSecond));
  return t >= 9.0e18 ? INT64_MAX / 4 : static_cast<Ticks>(t);
}

inline double ticksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }

}  // namespace engine
