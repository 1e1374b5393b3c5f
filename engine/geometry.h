/*
 * Small float value types for 2D layout and hit tests: points, sizes, rectangles and affine
 * transforms. A Rect keeps one corner and a size and works out its far edges on demand. An Affine
 * maps points between spaces, chains with * and turns a Rect into the upright box around its
 * image. By default a point is zero, a rectangle is empty and a transform is the identity.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float xIn, float yIn) : x(xIn), y(yIn) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidX() const { return origin.x + size.width * 0.5f; }
  float getMidY() const { return origin.y + size.height * 0.5f; }

  // A rectangle without area contains nothing: a node squashed to scale 0 is never hit, even by a
  // touch exactly on its position.
  bool containsPoint(Vec2 p) const {
    // Edges count as inside: Rect(0, 0, 10, 10) contains (10, 10), so two rectangles side by side
    // both contain a point on their shared edge.
    return size.width > 0 && size.height > 0 && p.x >= getMinX() && p.x <= getMaxX() &&
           p.y >= getMinY() && p.y <= getMaxY();
  }
  bool intersectsRect(const Rect& o) const {
    // Rectangles that only touch count as intersecting, and unlike containsPoint there is no test
    // for area.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine identity() { return {}; }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: first o, then this.
  Affine operator*(const Affine& o) const {
    // The offset of o passes through this transform's linear part: a scale by 2 times a shift by
    // (3, 0) gives tx = 2 * 3 + 0 = 6.
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  // NaN compares unequal to zero, so the finite test is needed to reject it.
  bool invertible() const { return determinant() != 0.0f && std::isfinite(determinant()); }
  // Only meaningful when invertible().
  Affine inverse() const {
    float det = determinant();
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Axis-aligned box of a transformed rectangle.
  Rect applyToRect(const Rect& r) const {
    // A turn can make any corner the outermost one, so all four are mapped.
    Vec2 p[4] = {apply(r.origin), apply({r.getMaxX(), r.getMinY()}), apply({r.getMinX(), r.getMaxY()}),
                 apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
  }
};

}  // namespace engine
