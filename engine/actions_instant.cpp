/*
 * Actions that take effect once: the first update after a start calls fire(), and later updates do
 * nothing until start() rearms the action. The subclasses here supply only fire(), which can use
 * target_ unchecked because update() returns early without a target.
 */
#include "engine/actions.h"
#include "engine/node.h"

namespace engine {

void InstantAction::start(Node* target) {
  Action::start(target);
  fired_ = false;
}

void InstantAction::update(double) {
  if (fired_ || !target_) return;
  // Set before fire(), so an update reached from inside the callback cannot fire a second time.
  fired_ = true;
  fire();
}

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::fire() { target_->setVisible(true); }

std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::fire() { target_->setVisible(false); }

std::shared_ptr<Place> Place::create(Vec2 position) {
  auto a = std::make_shared<Place>();
  a->position_ = position;
  return a;
}
void Place::fire() { target_->setPosition(position_); }

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
  auto a = std::make_shared<CallFunc>();
  a->fn_ = std::move(fn);
  return a;
}
void CallFunc::fire() {
  if (fn_) fn_();
}

std::shared_ptr<RemoveSelf> RemoveSelf::create() { return std::make_shared<RemoveSelf>(); }
void RemoveSelf::fire() { target_->removeFromParent(true); }

}  // namespace engine
