#pragma once

#include <SDL.h>

#include <cstddef>
#include <unordered_map>

namespace engine::sdl {

// Images scaled to the size they are drawn at, for SDL's software renderer. It scales an image
// anew on every copy, and when a clip cuts the copy it scales only the part left, sampling it a
// little differently from the whole: a part of the picture drawn again alone would not match the
// picture drawn whole. A copy of the image scaled whole, made once and kept while it is drawn, is
// copied pixel for pixel instead: the same pixels as the scaled copy, cut or whole, at the cost
// of a plain copy. Each is made the way SDL scales a copy (the image's own scale mode and pixel
// format), so the picture is the one a scaled copy gives.
class StretchCache {
 public:
  explicit StretchCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StretchCache();
  StretchCache(const StretchCache&) = delete;
  StretchCache& operator=(const StretchCache&) = delete;

  // Keeps the scaled copy of `source` of `image` at w x h for this frame (made when first asked
  // for by get()).
  void keep(SDL_Texture* image, const SDL_Rect& source, int w, int h);
  // The scaled copy, made now when there is none yet (null when it cannot be made). Call
  // outside the frame's drawing: making one draws into it.
  SDL_Texture* get(SDL_Texture* image, const SDL_Rect& source, int w, int h);
  // Drops the copies no frame kept since the last call.
  void dropUnkept();
  size_t size() const { return copies_.size(); }

 private:
  struct Key {
    SDL_Texture* image;
    int x, y, sw, sh, w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Copy {
    SDL_Texture* texture = nullptr;
    bool kept = false;
  };
  SDL_Texture* make(const Key& key);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Copy, KeyHash> copies_;
};

}  // namespace engine::sdl
