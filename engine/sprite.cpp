/*
 * Draws a whole texture stretched to the node's content size, which follows the texture's size
 * whenever a different one is set.
 */
#include "engine/sprite.h"

#include "engine/backend.h"

namespace engine {

Ptr<Sprite> Sprite::create(const std::string& file) { return create(TextureCache::instance().get(file)); }

Ptr<Sprite> Sprite::create(TexturePtr texture) { return std::make_shared<Sprite>(std::move(texture)); }

// A null texture is swapped for one from the cache, so the other methods dereference texture_
// unchecked.
Sprite::Sprite(TexturePtr texture) : texture_(texture ? std::move(texture) : TextureCache::instance().get("")) {
  setContentSize(texture_->size());
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().get(file)); }

void Sprite::setTexture(TexturePtr texture) {
  // Setting the same texture again keeps a content size changed since.
  if (!texture || texture == texture_) return;
  texture_ = std::move(texture);
  setContentSize(texture_->size());
  redrawIfShown();
}

void Sprite::draw(Renderer& renderer, const Affine& transform, Color4B color) {
  Size s = texture_->size();
  renderer.drawTexture(*texture_, Rect(0, 0, s.width, s.height), transform, getContentSize(), color);
}

}  // namespace engine
