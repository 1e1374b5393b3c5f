/*
 * Draws the left part of a texture in proportion to a percentage kept within 0 to 100.
 */
#include "engine/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/backend.h"

namespace engine {

Ptr<ProgressBar> ProgressBar::create(const std::string& file) {
  return std::make_shared<ProgressBar>(TextureCache::instance().get(file));
}

ProgressBar::ProgressBar(TexturePtr texture) : texture_(std::move(texture)) { setContentSize(texture_->size()); }

void ProgressBar::setPercentage(float percent) {
  // NaN is tested first because std::clamp would let it through.
  setShown(percent_, std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f));
}

void ProgressBar::draw(Renderer& renderer, const Affine& transform, Color4B color) {
  if (percent_ <= 0) return;
  Size image = texture_->size();
  Size content = getContentSize();
  float f = percent_ / 100.0f;
  // Source and target widths shrink by the same fraction, so the visible part keeps its scale.
  renderer.drawTexture(*texture_, Rect(0, 0, image.width * f, image.height), transform,
                       Size(content.width * f, content.height), color);
}

}  // namespace engine
