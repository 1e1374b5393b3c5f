#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ticks.h"

namespace engine {

class Action;
class Node;

// Every running action, in the order the actions were started. Each frame steps them in that
// order, so the callbacks of actions started in one frame fire in start order, and among
// actions driving the same property the later-started one wins. An action started during a
// frame takes its first step in the next frame; an action whose node is not running (not yet in
// a shown scene, or under a pushed scene) stands still with its elapsed time.
class ActionManager {
 public:
  static ActionManager& instance();

  void add(Node* target, std::shared_ptr<Action> action);
  void remove(Node* target, Action* action);
  void removeByTag(Node* target, int tag);
  void removeAllFor(Node* target);
  Action* getByTag(const Node* target, int tag) const;

  // One frame's action step.
  void update(Ticks dt, uint64_t frame);
  // Drops everything without calling anything (tests and shutdown).
  void clear();
  size_t size() const { return entries_.size() - dead_; }

 private:
  struct Entry {
    Node* target;
    std::shared_ptr<Action> action;
    Ticks elapsed;
    uint64_t frame;
    bool started;
    bool dead;
  };
  void markDead(Entry& e);
  void compact();

  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<Action>> graveyard_;
  size_t dead_ = 0;
  int updating_ = 0;
};

}  // namespace engine
