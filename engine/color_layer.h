#pragma once

#include "engine/color.h"
#include "engine/layer.h"

namespace engine {

// A layer filled with one colour; its alpha is the node's opacity. Its colour and opacity are
// its own fill and do not reach its children.
class ColorLayer : public Layer {
 public:
  static Ptr<ColorLayer> create(Color4B color);
  static Ptr<ColorLayer> create(Color4B color, float width, float height);
  void draw(Renderer& renderer, const Affine& transform, Color4B color) override;

 protected:
  bool cascadesToChildren() const override { return false; }
};

}  // namespace engine
