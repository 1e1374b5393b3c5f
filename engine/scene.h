#pragma once

#include "engine/node.h"

namespace engine {

// The root of a screen. Its content is the visible area; it is placed by its lower-left corner
// and scales about its top edge's centre, so a vertical squeeze keeps the top edge in place.
class Scene : public Node {
 public:
  static Ptr<Scene> create();
  Scene();
};

using ScenePtr = Ptr<Scene>;

}  // namespace engine
