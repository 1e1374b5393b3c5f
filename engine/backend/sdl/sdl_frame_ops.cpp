/*
 * Finds where two successive frames' pictures differ by comparing the draw calls recorded for
 * each. begin() turns the list just recorded into the old one, so damage() means something only
 * once the new frame's calls have been added. Calls are matched with sameAs(), and the bounds of
 * those without a match are merged through unite() into one rectangle.
 */
#include "engine/backend/sdl/sdl_frame_ops.h"

#include <algorithm>

namespace engine::sdl {
namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b); }

// Exact: SDL_FRectEquals allows an epsilon, and a copy a fraction of a pixel away is another copy.
bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

bool DrawOp::sameAs(const DrawOp& o) const {
  if (kind != o.kind || texture != o.texture || !(color == o.color) || clipped != o.clipped) return false;
  // A clip left in an unclipped call has no effect on its pixels, so it is compared only when in
  // force.
  if (clipped && !sameRect(clip, o.clip)) return false;
  switch (kind) {
    case Kind::Fill:
      return sameRect(dst, o.dst);
    case Kind::Copy:
      return sameRect(source, o.source) && sameRect(dst, o.dst);
    case Kind::CopyEx:
      return sameRect(source, o.source) && sameRect(dst, o.dst) && angle == o.angle && flip == o.flip;
    case Kind::Geometry:
      return std::equal(std::begin(vertices), std::end(vertices), std::begin(o.vertices), sameVertex);
  }
  // Reached only by a kind outside the enum; counting it as different gets it painted again.
  return false;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  // damage() starts from an empty rectangle at 0,0; without this check each result would stretch
  // to that corner.
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void FrameOps::begin() {
  previous_.swap(current_);
  current_.clear();  // keeps its room: a steady frame allocates nothing
}

SDL_Rect FrameOps::damage() const {
  SDL_Rect damage{};
  const size_t now = current_.size(), before = previous_.size();
  if (now == before) {
    for (size_t i = 0; i < now; ++i) {
      if (current_[i].sameAs(previous_[i])) continue;
      // Both bounds count: a call that moved uncovers its old place as well as covering the new
      // one.
      damage = unite(damage, unite(current_[i].bounds, previous_[i].bounds));
    }
    return damage;
  }
  size_t head = 0;
  while (head < now && head < before && current_[head].sameAs(previous_[head])) ++head;
  size_t tail = 0;
  // Taking head off both limits keeps a call from being matched from both ends. With A B C now and
  // A C before, head is 1 and tail is 1, which leaves only B as changed.
  while (tail < now - head && tail < before - head && current_[now - 1 - tail].sameAs(previous_[before - 1 - tail])) {
    ++tail;
  }
  for (size_t i = head; i < now - tail; ++i) damage = unite(damage, current_[i].bounds);
  for (size_t i = head; i < before - tail; ++i) damage = unite(damage, previous_[i].bounds);
  return damage;
}

}  // namespace engine::sdl
