/*
 * Makes copies of images at the size they are drawn, so that a later draw can copy pixels without
 * scaling. A frame marks the copies it uses through keep() or get(), get() has make() render a
 * missing one, and dropUnkept() destroys those left unmarked and clears the marks for the next
 * round. The cache owns its copies but not the images they come from.
 */
#include "engine/backend/sdl/sdl_stretch_cache.h"

#include <functional>

#include "engine/log.h"

namespace engine::sdl {

size_t StretchCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>{}(k.image);
  // Each step multiplies before it mixes in the next value, so the order counts: 20x30 and 30x20
  // take different paths.
  for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ std::hash<int>{}(v);
  return h;
}

StretchCache::~StretchCache() {
  for (auto& [key, copy] : copies_) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  }
}

void StretchCache::keep(SDL_Texture* image, const SDL_Rect& source, int w, int h) {
  copies_[Key{image, source.x, source.y, source.w, source.h, w, h}].kept = true;
}

SDL_Texture* StretchCache::get(SDL_Texture* image, const SDL_Rect& source, int w, int h) {
  const Key key{image, source.x, source.y, source.w, source.h, w, h};
  Copy& copy = copies_[key];
  copy.kept = true;
  // A copy that could not be made stays null in its entry, so the next get() tries again.
  if (!copy.texture) copy.texture = make(key);
  return copy.texture;
}

SDL_Texture* StretchCache::make(const Key& key) {
  // In the image's own format: SDL scales a copy within it (another one would round the blend
  // of the alpha differently).
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_QueryTexture(key.image, &format, nullptr, nullptr, nullptr);
  SDL_Texture* scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (!scaled) {
    log("no scaled copy of an image at %dx%d (%s)", key.w, key.h, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
  // The image replaces every pixel of the copy, untinted; its own modes come back afterwards.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(key.image, &mode);
  SDL_GetTextureColorMod(key.image, &r, &g, &b);
  SDL_GetTextureAlphaMod(key.image, &a);
  // Without blending the alpha is written as it stands, and nothing of the new texture's undefined
  // pixels shows through.
  SDL_SetTextureBlendMode(key.image, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(key.image, 255, 255, 255);
  SDL_SetTextureAlphaMod(key.image, 255);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const SDL_Rect source{key.x, key.y, key.sw, key.sh};
  SDL_SetRenderTarget(renderer_, scaled);
  SDL_RenderCopy(renderer_, key.image, &source, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(key.image, mode);
  SDL_SetTextureColorMod(key.image, r, g, b);
  SDL_SetTextureAlphaMod(key.image, a);
  return scaled;
}

void StretchCache::dropUnkept() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (!it->second.kept) {
      // Null when keep() made the entry and get() never filled it.
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = copies_.erase(it);
    } else {
      // The mark lasts one round: a copy not asked for again goes at the next call.
      it->second.kept = false;
      ++it;
    }
  }
}

}  // namespace engine::sdl
