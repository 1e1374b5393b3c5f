#include "engine/scheduler.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {
namespace {

// Min-heap order for std::push_heap: earlier due first, then earlier scheduled.
constexpr auto laterDue = [](const auto& a, const auto& b) {
  return a.remaining != b.remaining ? a.remaining > b.remaining : a.seq > b.seq;
};

}  // namespace

Scheduler& Scheduler::instance() {
  // Never destroyed: nodes held in static storage may still unregister at exit.
  static Scheduler* scheduler = new Scheduler;
  return *scheduler;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key, bool isUpdate) const {
  if (target->timerCount_ == 0) return nullptr;
  for (const auto* list : {&perFrame_, &timed_}) {
    for (const auto& t : *list) {
      if (!t->dead && t->target == target && t->isUpdate == isUpdate && t->key == key) return t.get();
    }
  }
  return nullptr;
}

void Scheduler::markDead(Timer& t) {
  if (t.dead) return;
  t.dead = true;
  ++dead_;
  --t.target->timerCount_;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, Ticks interval, unsigned repeat,
                         Ticks delay) {
  if (Timer* old = find(target, key, false)) markDead(*old);
  auto t = std::make_unique<Timer>(Timer{target, key, std::move(fn), false, 0, interval, 0, repeat, nextSeq_++,
                                         Director::instance().frameIndex(), false});
  ++target->timerCount_;
  if (interval == 0 && delay == 0 && repeat == kRepeatForever) {
    perFrame_.push_back(std::move(t));
  } else {
    t->remaining = delay > 0 ? delay : interval;
    timed_.push_back(std::move(t));
  }
}

void Scheduler::scheduleUpdate(Node* target) {
  if (find(target, std::string(), true)) return;
  perFrame_.push_back(std::make_unique<Timer>(
      Timer{target, std::string(), nullptr, true, 0, 0, 0, kRepeatForever, nextSeq_++, Director::instance().frameIndex(), false}));
  ++target->timerCount_;
}

void Scheduler::unscheduleUpdate(Node* target) {
  if (Timer* t = find(target, std::string(), true)) markDead(*t);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  if (Timer* t = find(target, key, false)) markDead(*t);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return find(target, key, false) != nullptr;
}

void Scheduler::removeAllFor(Node* target) {
  if (target->timerCount_ == 0) return;
  for (auto* list : {&perFrame_, &timed_}) {
    for (auto& t : *list) {
      if (!t->dead && t->target == target) markDead(*t);
    }
  }
}

void Scheduler::updatePerFrame(Ticks dt, uint64_t frame) {
  ++updating_;
  const float seconds = static_cast<float>(ticksToSeconds(dt));
  const size_t count = perFrame_.size();
  for (size_t i = 0; i < count; ++i) {
    Timer* t = perFrame_[i].get();
    if (t->dead || t->frame == frame || !t->target->isRunning()) continue;
    NodePtr keepAlive = t->target->weak_from_this().lock();
    if (t->isUpdate) {
      t->target->update(seconds);
    } else {
      t->fn(seconds);
    }
  }
  --updating_;
  if (updating_ == 0 && dead_ > 0) compactAll();
}

void Scheduler::updateTimers(Ticks dt, uint64_t frame) {
  ++updating_;
  due_.clear();
  const size_t count = timed_.size();
  for (size_t i = 0; i < count; ++i) {
    Timer* t = timed_[i].get();
    if (t->dead || t->frame == frame || !t->target->isRunning()) continue;
    t->remaining -= dt;
    t->sinceLast += dt;
    if (t->remaining <= 0) {
      due_.push_back(Due{t->remaining, t->seq, t});
      std::push_heap(due_.begin(), due_.end(), laterDue);
    }
  }
  while (!due_.empty()) {
    std::pop_heap(due_.begin(), due_.end(), laterDue);
    Timer* t = due_.back().timer;
    due_.pop_back();
    // An earlier callback of this frame may have unscheduled it or removed its node.
    if (t->dead || !t->target->isRunning()) continue;
    Ticks since = t->sinceLast > 0 ? t->sinceLast : t->interval;
    t->sinceLast = 0;
    if (t->repeatsLeft == 0) {
      markDead(*t);  // before the call, so the callback may schedule the same key anew
    } else {
      if (t->repeatsLeft != kRepeatForever) --t->repeatsLeft;
      t->remaining += t->interval;
      // A long frame catches up every tick in due order.
      if (t->interval > 0 && t->remaining <= 0) {
        due_.push_back(Due{t->remaining, t->seq, t});
        std::push_heap(due_.begin(), due_.end(), laterDue);
      }
    }
    NodePtr keepAlive = t->target->weak_from_this().lock();
    // The callback object lives until the step is over, even when the call unschedules it.
    t->fn(static_cast<float>(ticksToSeconds(since)));
  }
  --updating_;
  if (updating_ == 0 && dead_ > 0) compactAll();
}

void Scheduler::compact(std::vector<std::unique_ptr<Timer>>& list) {
  auto keep = list.begin();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->dead) {
      graveyard_.push_back(std::move(*it));
    } else {
      if (keep != it) *keep = std::move(*it);
      ++keep;
    }
  }
  list.erase(keep, list.end());
  // Freeing a callback may free a node whose destructor unschedules; the lists are consistent
  // by now.
  std::vector<std::unique_ptr<Timer>> freed;
  freed.swap(graveyard_);
  freed.clear();
  if (graveyard_.empty()) graveyard_.swap(freed);
}

void Scheduler::clear() {
  for (auto* list : {&perFrame_, &timed_}) {
    for (auto& t : *list) markDead(*t);
  }
  if (updating_ == 0) compactAll();  // inside a step the lists shrink once the step is over
}

void Scheduler::compactAll() {
  compact(perFrame_);
  compact(timed_);
  dead_ = 0;
  for (const auto* list : {&perFrame_, &timed_}) {
    for (const auto& t : *list) dead_ += t->dead ? 1 : 0;
  }
}

}  // namespace engine
