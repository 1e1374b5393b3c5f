/*
 * Builds the two button animations as sequences of scale steps; nothing moves until a caller runs
 * the returned action on a node.
 */
#include "screens/press_effects.h"

#include "engine/actions.h"

namespace screens {

namespace {
constexpr float kSquash = 0.9f;
}

engine::ActionPtr pressSquash(float stepSeconds) {
  return engine::Sequence::create({engine::ScaleTo::create(stepSeconds, kSquash, 1.0f),
                                   engine::ScaleTo::create(stepSeconds, 1.0f, kSquash),
                                   engine::ScaleTo::create(stepSeconds, 1.0f, 1.0f)});
}

// With `scale` 0.5 the steps go to 0.45 and back to 0.5.
engine::ActionPtr pressPulse(float scale, float halfSeconds) {
  return engine::Sequence::create(
      {engine::ScaleTo::create(halfSeconds, kSquash * scale), engine::ScaleTo::create(halfSeconds, scale)});
}

}  // namespace screens
