#pragma once

#include <memory>

#include "engine/ticks.h"

namespace engine {

class Node;

// Base of every action. Time is counted in whole ticks from the action's first step, so a
// sequence's parts start exactly where the previous ones end and 0.5 s + 0.2 s is 0.7 s.
//
// Protocol (driven by the action manager or an enclosing action): start() once when the action
// begins on its node, then step(elapsed) with non-decreasing elapsed ticks since the start until
// isDone(); stop() when it ends or is stopped. After stop() an action may be started again.
class Action {
 public:
  virtual ~Action() = default;

  Ticks getDurationTicks() const { return duration_; }
  float getDuration() const { return static_cast<float>(ticksToSeconds(duration_)); }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  Node* getTarget() const { return target_; }
  bool isDone() const { return done_; }
  // Registered with a node (runAction) and not yet ended or stopped.
  bool isRunning() const { return running_; }

  virtual void start(Node* target) {
    target_ = target;
    done_ = false;
  }
  virtual void stop() { target_ = nullptr; }
  virtual void step(Ticks elapsed);
  // The effect at a progress in [0, 1]; an ease may pass values beyond either end. Progress 1
  // puts exactly the end values.
  virtual void update(double progress) {}

 protected:
  // A new action of type T lasting `seconds`.
  template <class T>
  static std::shared_ptr<T> makeTimed(float seconds) {
    auto a = std::make_shared<T>();
    a->duration_ = secondsToTicks(seconds);
    return a;
  }

  Ticks duration_ = 0;
  Node* target_ = nullptr;
  bool done_ = false;
  int tag_ = -1;

 private:
  friend class ActionManager;
  bool running_ = false;
};

using ActionPtr = std::shared_ptr<Action>;

// Without end (repeat-forever).
inline constexpr Ticks kEndless = INT64_MAX / 4;

}  // namespace engine
