/*
 * Turns elapsed ticks into a progress capped at 1, applies it, then marks the action done.
 */
#include "engine/action.h"

#include <algorithm>

namespace engine {

void Action::step(Ticks elapsed) {
  double p = duration_ > 0 ? std::min(1.0, static_cast<double>(elapsed) / static_cast<double>(duration_)) : 1.0;
  if (elapsed >= duration_) p = 1.0;
  update(p);
  if (elapsed >= duration_) done_ = true;
}

}  // namespace engine
