/*
 * Builds actions out of other actions and hands each child its share of the elapsed ticks. The
 * factories drop or replace null children and fix the total duration up front; step then drives
 * the children through start, step and stop. A child's callback may stop the enclosing action in
 * the middle of a step, which clears target_, so the loops test target_ again after stepping a
 * child. An ease calls update instead, which turns progress back into ticks and goes through the
 * same step.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/log.h"

namespace engine {
namespace {

std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions, const char* what) {
  auto end = std::remove(actions.begin(), actions.end(), nullptr);
  if (end != actions.end()) log("%s: null action left out", what);
  actions.erase(end, actions.end());
  return actions;
}

// kEndless absorbs a sum that would pass it, so a sequence holding a repeat-forever is itself
// endless.
Ticks addSaturating(Ticks a, Ticks b) { return a > kEndless - b ? kEndless : a + b; }

// Elapsed ticks for a progress, for an ease wrapped around a composite action.
Ticks progressToTicks(double p, Ticks duration) {
  // An ease may overshoot: 1.08 of 100 ticks is held at 100.
  double t = std::round(std::clamp(p, 0.0, 1.0) * static_cast<double>(duration));
  return p >= 1.0 ? duration : static_cast<Ticks>(t);
}

// A body without duration runs this many times at most in one step.
constexpr uint64_t kMaxInstantRuns = 1u << 20;

}  // namespace

// --- Sequence ---------------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::create(std::initializer_list<ActionPtr> actions) {
  return create(std::vector<ActionPtr>(actions));
}

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
  auto s = std::make_shared<Sequence>();
  s->items_ = withoutNulls(std::move(actions), "sequence");
  Ticks at = 0;
  for (const ActionPtr& a : s->items_) {
    s->offsets_.push_back(at);
    at = addSaturating(at, a->getDurationTicks());
  }
  s->duration_ = at;
  return s;
}

void Sequence::start(Node* target) {
  Action::start(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only the current item can be running: earlier ones were stopped as they ended and later ones
  // have not started.
  if (current_ < items_.size() && currentStarted_) items_[current_]->stop();
  Action::stop();
}

void Sequence::step(Ticks elapsed) {
  // One step can cross several items: with plain items of 30, 0 and 20 ticks (offsets 0, 30, 30),
  // step(35) gives the first its full 30, the second 0 and the third 5.
  while (target_ && current_ < items_.size()) {
    Action* a = items_[current_].get();
    if (!currentStarted_) {
      currentStarted_ = true;
      a->start(target_);
    }
    a->step(std::min(elapsed - offsets_[current_], a->getDurationTicks()));
    if (!target_) return;  // stopped from inside (its node removed, actions stopped)
    if (!a->isDone()) return;
    a->stop();
    ++current_;
    currentStarted_ = false;
  }
  if (target_) done_ = true;
}

void Sequence::update(double p) { step(progressToTicks(p, duration_)); }

// --- Spawn ------------------------------------------------------------------------------------

std::shared_ptr<Spawn> Spawn::create(std::initializer_list<ActionPtr> actions) {
  return create(std::vector<ActionPtr>(actions));
}

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> actions) {
  auto s = std::make_shared<Spawn>();
  s->items_ = withoutNulls(std::move(actions), "spawn");
  for (const ActionPtr& a : s->items_) s->duration_ = std::max(s->duration_, a->getDurationTicks());
  return s;
}

void Spawn::start(Node* target) {
  Action::start(target);
  for (const ActionPtr& a : items_) {
    if (!target_) return;
    a->start(target);
  }
}

void Spawn::stop() {
  for (const ActionPtr& a : items_) {
    // Items that ended were already stopped by step and have no target left.
    if (a->getTarget()) a->stop();
  }
  Action::stop();
}

void Spawn::step(Ticks elapsed) {
  bool all = true;
  for (const ActionPtr& a : items_) {
    // Stopping an item leaves its done_ set, so an ended one is skipped until the next start.
    if (a->isDone()) continue;
    a->step(std::min(elapsed, a->getDurationTicks()));
    if (!target_) return;
    if (a->isDone()) {
      a->stop();
    } else {
      all = false;
    }
  }
  if (all) done_ = true;
}

void Spawn::update(double p) { step(progressToTicks(p, duration_)); }

// --- Repeat -----------------------------------------------------------------------------------

std::shared_ptr<Repeat> Repeat::create(ActionPtr action, unsigned times) {
  auto r = std::make_shared<Repeat>();
  if (!action) {
    log("repeat: null action");
    action = DelayTime::create(0);
    times = 1;
  }
  r->inner_ = std::move(action);
  r->times_ = times;
  Ticks d = r->inner_->getDurationTicks();
  // Comparing by division keeps d * times from overflowing before it is capped.
  r->duration_ = d == 0 ? 0 : (static_cast<uint64_t>(kEndless / d) < r->times_ ? kEndless : d * static_cast<Ticks>(r->times_));
  return r;
}

std::shared_ptr<RepeatForever> RepeatForever::create(ActionPtr action) {
  auto r = std::make_shared<RepeatForever>();
  if (!action) {
    log("repeat-forever: null action");
    action = DelayTime::create(0);
  }
  r->inner_ = std::move(action);
  // Marks endless repetition, which step tests for; the unsigned count of Repeat::create stays
  // below it.
  r->times_ = UINT64_MAX;
  r->duration_ = kEndless;
  return r;
}

void Repeat::start(Node* target) {
  Action::start(target);
  runsDone_ = 0;
  runStart_ = 0;
  if (times_ > 0) inner_->start(target);
}

void Repeat::stop() {
  if (inner_->getTarget()) inner_->stop();
  Action::stop();
}

void Repeat::step(Ticks elapsed) {
  if (times_ == 0) {
    done_ = true;
    return;
  }
  const Ticks d = inner_->getDurationTicks();
  if (d == 0) {
    // A body without duration: all runs at once, or one run a step when repeating forever.
    uint64_t runs = times_ == UINT64_MAX ? 1 : std::min(times_ - runsDone_, kMaxInstantRuns);
    for (uint64_t i = 0; i < runs && target_; ++i) {
      // Repeat::start has already begun the first run; starting it again here would fire a spawn's
      // instants twice.
      if (inner_->isDone() || !inner_->getTarget()) inner_->start(target_);
      inner_->step(0);
      if (!target_) return;
      inner_->stop();
      ++runsDone_;
    }
    if (times_ != UINT64_MAX) done_ = true;
    return;
  }
  // A long frame catches up: with d = 10, step(25) finishes two runs, moves runStart_ to 20 and
  // steps the third by 5.
  while (target_) {
    Ticks local = elapsed - runStart_;
    if (local < d) {
      inner_->step(local);
      return;
    }
    inner_->step(d);
    if (!target_) return;
    inner_->stop();
    ++runsDone_;
    runStart_ += d;
    if (runsDone_ >= times_) {
      done_ = true;
      return;
    }
    inner_->start(target_);
  }
}

void Repeat::update(double p) { step(progressToTicks(p, duration_)); }

}  // namespace engine
