#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ticks.h"

namespace engine {

class Node;

// Keyed per-node timers and per-frame callbacks. A frame runs the per-frame callbacks (in the
// order they were scheduled), then the timers that are due, in due order and then in schedule
// order. Something scheduled during a frame never fires in that frame. Timers of a node that is
// not running stand still with their remaining time.
class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static Scheduler& instance();

  // Re-arms an existing key of the same node. `interval` 0 and `delay` 0 with repeat forever
  // make an every-frame callback.
  void schedule(Node* target, const std::string& key, Callback fn, Ticks interval, unsigned repeat, Ticks delay);
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(const Node* target, const std::string& key) const;
  void removeAllFor(Node* target);

  void updatePerFrame(Ticks dt, uint64_t frame);
  void updateTimers(Ticks dt, uint64_t frame);
  void clear();

 private:
  struct Timer {
    Node* target;
    std::string key;
    Callback fn;
    bool isUpdate;  // calls target->update(dt)
    Ticks remaining;
    Ticks interval;
    Ticks sinceLast;
    unsigned repeatsLeft;
    uint64_t seq;
    uint64_t frame;
    bool dead;
  };
  struct Due {
    Ticks remaining;
    uint64_t seq;
    Timer* timer;
  };
  Timer* find(const Node* target, const std::string& key, bool isUpdate) const;
  void markDead(Timer& t);
  void compact(std::vector<std::unique_ptr<Timer>>& list);
  void compactAll();

  std::vector<std::unique_ptr<Timer>> perFrame_;
  std::vector<std::unique_ptr<Timer>> timed_;
  std::vector<Due> due_;
  std::vector<std::unique_ptr<Timer>> graveyard_;
  uint64_t nextSeq_ = 0;
  size_t dead_ = 0;
  int updating_ = 0;
};

}  // namespace engine
