#pragma once

#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

// An image. Its content size is the image's size; a missing image shows a placeholder box (and
// logs once), never a null sprite.
class Sprite : public Node {
 public:
  static Ptr<Sprite> create(const std::string& file);
  static Ptr<Sprite> create(TexturePtr texture);
  explicit Sprite(TexturePtr texture);

  // Replaces the image in place: transform, z, visibility, children and running actions stay;
  // the content size becomes the new image's.
  void setTexture(const std::string& file);
  void setTexture(TexturePtr texture);
  const TexturePtr& getTexture() const { return texture_; }

  void draw(Renderer& renderer, const Affine& transform, Color4B color) override;
  const std::string& describeTexture() const override { return texture_->name(); }

 private:
  TexturePtr texture_;
};

}  // namespace engine
