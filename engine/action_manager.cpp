#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine {

ActionManager& ActionManager::instance() {
  // Never destroyed: nodes held in static storage may still unregister at exit.
  static ActionManager* manager = new ActionManager;
  return *manager;
}

void ActionManager::add(Node* target, std::shared_ptr<Action> action) {
  action->running_ = true;
  entries_.push_back(Entry{target, std::move(action), 0, Director::instance().frameIndex(), false, false});
  ++target->actionCount_;
}

void ActionManager::markDead(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  ++dead_;
  --e.target->actionCount_;
  e.action->running_ = false;
  e.action->stop();
}

void ActionManager::remove(Node* target, Action* action) {
  for (Entry& e : entries_) {
    if (!e.dead && e.target == target && e.action.get() == action) {
      markDead(e);
      return;
    }
  }
}

void ActionManager::removeByTag(Node* target, int tag) {
  if (target->actionCount_ == 0) return;
  for (Entry& e : entries_) {
    if (!e.dead && e.target == target && e.action->getTag() == tag) markDead(e);
  }
}

void ActionManager::removeAllFor(Node* target) {
  if (target->actionCount_ == 0) return;
  for (Entry& e : entries_) {
    if (!e.dead && e.target == target) markDead(e);
  }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
  if (target->actionCount_ == 0) return nullptr;
  for (const Entry& e : entries_) {
    if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
  }
  return nullptr;
}

void ActionManager::update(Ticks dt, uint64_t frame) {
  ++updating_;
  // Actions started during this step are appended and wait for the next frame; entries stay in
  // place (only marked dead) until the step is over, so indices remain valid.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dead || entries_[i].frame == frame || !entries_[i].target->isRunning()) continue;
    Node* target = entries_[i].target;
    Action* action = entries_[i].action.get();
    // The node may lose its last owner inside the step (removed by its own callback).
    NodePtr keepAlive = target->weak_from_this().lock();
    entries_[i].elapsed += dt;
    Ticks elapsed = entries_[i].elapsed;
    if (!entries_[i].started) {
      entries_[i].started = true;
      action->start(target);
    }
    action->step(elapsed);
    if (!entries_[i].dead && action->isDone()) markDead(entries_[i]);
  }
  --updating_;
  if (updating_ == 0 && dead_ > 0) compact();
}

void ActionManager::compact() {
  auto keep = entries_.begin();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->dead) {
      graveyard_.push_back(std::move(it->action));
    } else {
      if (keep != it) *keep = std::move(*it);
      ++keep;
    }
  }
  entries_.erase(keep, entries_.end());
  dead_ = 0;
  // Releasing an action may release the last owner of a node (a callback's capture); that
  // node's destructor comes back here, so the list is consistent before anything is freed.
  std::vector<std::shared_ptr<Action>> freed;
  freed.swap(graveyard_);
  freed.clear();
  if (graveyard_.empty()) graveyard_.swap(freed);
}

void ActionManager::clear() {
  for (Entry& e : entries_) markDead(e);
  if (updating_ == 0) compact();  // inside a step the list shrinks once the step is over
}

}  // namespace engine
