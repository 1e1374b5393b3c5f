/*
 * Builds layers that paint their whole content rectangle in one colour, with the colour's alpha
 * kept as the node's opacity.
 */
#include "engine/color_layer.h"

#include "engine/backend.h"

namespace engine {

Ptr<ColorLayer> ColorLayer::create(Color4B color) {
  auto layer = std::make_shared<ColorLayer>();
  layer->setColor({color.r, color.g, color.b});
  layer->setOpacity(color.a);
  return layer;
}

Ptr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
  auto layer = create(color);
  layer->setContentSize({width, height});
  return layer;
}

void ColorLayer::draw(Renderer& renderer, const Affine& transform, Color4B color) {
  // A fully transparent fill issues no draw call.
  if (color.a > 0) renderer.drawRect(transform, getContentSize(), color);
}

}  // namespace engine
