/*
 * Gives a node a touch listener with all three callbacks filled in and returns it to the caller.
 */
#include "screens/scene_setup.h"

namespace screens {

std::shared_ptr<engine::TouchAllAtOnceListener> addTouchListener(engine::Node& node,
                                                                 std::function<void(const engine::TouchList&)> began) {
  auto listener = engine::TouchAllAtOnceListener::create();
  // Calling an empty std::function would throw, so a do-nothing one takes its place.
  listener->onTouchesBegan = began ? std::move(began) : [](const engine::TouchList&) {};
  listener->onTouchesMoved = [](const engine::TouchList&) {};
  listener->onTouchesEnded = [](const engine::TouchList&) {};
  node.addEventListener(listener);
  return listener;
}

}  // namespace screens
