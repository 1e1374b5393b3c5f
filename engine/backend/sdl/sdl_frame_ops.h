#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/color.h"

namespace engine::sdl {

// One call the renderer makes to SDL, in output pixels, with all that decides its pixels.
struct DrawOp {
  enum class Kind : uint8_t {
    Fill,      // `dst` filled with `color`
    Copy,      // `source` of `texture` copied into `dst`, tinted by `color`
    CopyEx,    // the same, turned by `angle` and flipped by `flip`
    Geometry,  // the two triangles of `vertices`, textured by `texture` (or not)
  };
  Kind kind = Kind::Fill;
  SDL_Texture* texture = nullptr;
  SDL_Rect source{};
  SDL_FRect dst{};
  double angle = 0;
  int flip = SDL_FLIP_NONE;
  Color4B color;
  SDL_Vertex vertices[4]{};
  bool clipped = false;  // drawn only inside `clip`
  SDL_Rect clip{};
  // The output pixels the call can touch (inside its clip): where the picture may change when
  // the call comes or goes.
  SDL_Rect bounds{};

  // Same call, same pixels.
  bool sameAs(const DrawOp& o) const;
};

// The calls of a frame and of the frame before, and where the picture differs between them: the
// pixels no changed, new or gone call touches are the same in both, since the same calls in the
// same order cover them.
class FrameOps {
 public:
  // Starts a frame's list (the last one is kept to compare against).
  void begin();
  void add(const DrawOp& op) { current_.push_back(op); }
  const std::vector<DrawOp>& current() const { return current_; }
  // The rectangle of output pixels that may differ from the last frame's picture; empty when
  // none can. Lists of the same length are compared call by call; otherwise the calls between
  // the common beginning and the common end count as changed.
  SDL_Rect damage() const;

 private:
  std::vector<DrawOp> current_, previous_;
};

// The smallest rectangle holding both (an empty one adds nothing).
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b);
inline bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

}  // namespace engine::sdl
