#pragma once

#include "engine/node.h"

namespace engine {

// A screen's layer: its content is the visible area, it is placed by its lower-left corner and
// scales and turns about its centre.
class Layer : public Node {
 public:
  static Ptr<Layer> create();
  Layer();
};

}  // namespace engine
