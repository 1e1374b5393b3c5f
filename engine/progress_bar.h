#pragma once

#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

// An image that shows the part of it left of a percentage (0..100), full height: a bar that fills
// from the left.
class ProgressBar : public Node {
 public:
  static Ptr<ProgressBar> create(const std::string& file);
  explicit ProgressBar(TexturePtr texture);
  void setPercentage(float percent);
  float getPercentage() const { return percent_; }
  const TexturePtr& getTexture() const { return texture_; }

  void draw(Renderer& renderer, const Affine& transform, Color4B color) override;
  const std::string& describeTexture() const override { return texture_->name(); }

 private:
  TexturePtr texture_;
  float percent_ = 0;
};

}  // namespace engine
