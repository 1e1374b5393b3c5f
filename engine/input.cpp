/*
 * Hands queued input to the listeners of a scene's node tree. Each event is routed by kind; where
 * listeners must be found, the tree is walked afresh into collected_ in drawing order and read
 * backwards, so the topmost is asked first. A touch also keeps state between events: the finger
 * that is down, the listeners that claimed it and whether it was swallowed. That state lasts until
 * the finger lifts or the dispatcher is reset.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

// Asked right before each callback, since an earlier callback may have disabled or detached this
// listener.
bool InputDispatcher::serves(const EventListener& l) const {
  return l.isEnabled() && l.owner() && l.owner()->isRunning();
}

// Listeners in drawing order; the caller walks the list backwards (topmost first).
void InputDispatcher::collect(Node* node) {
  // Children with negative z come before the node's own listeners, the rest after. With children
  // at z -1, 0 and 2 the list runs -1, node, 0, 2, and read backwards 2 is asked first. This
  // relies on the children being sorted by ascending z.
  const std::vector<NodePtr>& kids = node->sortedChildren();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(kids[i].get());
  for (const auto& l : node->getEventListeners()) collected_.push_back(l);
  for (; i < kids.size(); ++i) collect(kids[i].get());
}

// The list keeps its one element's room from the first touch on: a drag allocates nothing.
const TouchList& InputDispatcher::touchList() {
  touches_.assign(1, touch_);
  return touches_;
}

void InputDispatcher::deliver(Scene* scene) {
  // The swap leaves pending_ empty, so events queued by a callback wait for the next deliver() and
  // don't grow the vector being walked.
  delivering_.clear();
  delivering_.swap(pending_);
  for (const InputEvent& e : delivering_) deliverOne(scene, e);
  delivering_.clear();
}

void InputDispatcher::reset() {
  pending_.clear();
  delivering_.clear();
  collected_.clear();
  claimed_.clear();
  fingerDown_ = false;
  swallowed_ = false;
}

void InputDispatcher::deliverOne(Scene* scene, const InputEvent& e) {
  using Kind = InputEvent::Kind;
  if (e.kind == Kind::KeyRelease) {
    if (!scene) return;
    collected_.clear();
    collect(scene);
    for (size_t i = collected_.size(); i-- > 0;) {
      auto* key = dynamic_cast<KeyListener*>(collected_[i].get());
      // No answer is asked for, so every serving key listener hears the release.
      if (key && serves(*key) && key->onKeyReleased) key->onKeyReleased(e.id);
    }
    collected_.clear();
    return;
  }
  if (e.kind == Kind::Wheel) {
    if (scene) wheel(scene, e);
    return;
  }
  if (e.kind == Kind::TouchDown) {
    if (fingerDown_ || !scene) return;  // one finger at a time
    fingerDown_ = true;
    touch_ = Touch{e.id, e.location, e.location, e.location};
    touchBegan(scene);
    return;
  }
  // Drops the moves and the up of a second finger, whose down was ignored above.
  if (!fingerDown_ || e.id != touch_.id) return;
  touch_.previousLocation = touch_.location;
  touch_.location = e.location;
  bool ended = e.kind == Kind::TouchUp;
  // Without a scene nobody is told, but an up still frees the finger below; otherwise no later
  // touch could begin.
  if (scene) touchMovedOrEnded(scene, ended);
  if (ended) {
    fingerDown_ = false;
    claimed_.clear();
    swallowed_ = false;
  }
}

void InputDispatcher::touchBegan(Scene* scene) {
  claimed_.clear();
  swallowed_ = false;
  collected_.clear();
  collect(scene);
  // One-by-one listeners first, topmost first.
  for (size_t i = collected_.size(); i-- > 0 && !swallowed_;) {
    auto one = std::dynamic_pointer_cast<TouchOneByOneListener>(collected_[i]);
    if (!one || !serves(*one) || !one->onTouchBegan) continue;
    if (one->onTouchBegan(touch_)) {
      // A claim without swallowing lets the loop go on, so several listeners can own the same
      // touch.
      claimed_.push_back(one);
      if (one->isSwallowTouches()) swallowed_ = true;
    }
  }
  if (!swallowed_) {
    const TouchList& list = touchList();
    for (size_t i = collected_.size(); i-- > 0;) {
      auto* all = dynamic_cast<TouchAllAtOnceListener*>(collected_[i].get());
      if (all && serves(*all) && all->onTouchesBegan) all->onTouchesBegan(list);
    }
  }
  collected_.clear();
}

void InputDispatcher::wheel(Scene* scene, const InputEvent& e) {
  collected_.clear();
  collect(scene);
  for (size_t i = collected_.size(); i-- > 0;) {
    auto* w = dynamic_cast<WheelListener*>(collected_[i].get());
    if (w && serves(*w) && w->onWheel && w->onWheel(e.location, e.notches)) break;
  }
  collected_.clear();
}

void InputDispatcher::touchMovedOrEnded(Scene* scene, bool ended) {
  for (size_t i = 0; i < claimed_.size(); ++i) {
    // The copy keeps the listener alive through its callback, even if that callback empties
    // claimed_.
    auto one = claimed_[i];
    if (!serves(*one)) continue;
    auto& fn = ended ? one->onTouchEnded : one->onTouchMoved;
    if (fn) fn(touch_);
  }
  if (swallowed_) return;
  collected_.clear();
  collect(scene);
  const TouchList& list = touchList();
  for (size_t i = collected_.size(); i-- > 0;) {
    auto* all = dynamic_cast<TouchAllAtOnceListener*>(collected_[i].get());
    if (!all || !serves(*all)) continue;
    auto& fn = ended ? all->onTouchesEnded : all->onTouchesMoved;
    if (fn) fn(list);
  }
  collected_.clear();
}

}  // namespace engine
