// A small software canvas for the stand-in art: premultiplied float RGBA pixels, shapes drawn from
// signed distance functions with one pixel of anti-aliasing, read out as 8-bit RGBA for the PNG writer.
// Image coordinates: origin at the top-left corner, y grows downwards.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied), 0..1
};

Color rgb(int r, int g, int b, float a = 1.0f);
Color mix(Color x, Color y, float t);
Color withAlpha(Color c, float a);
Color lighter(Color c, float amount);  // towards white
Color darker(Color c, float amount);   // towards black

struct Point {
  float x = 0, y = 0;
};

// An axis-aligned box in pixels, used to limit the pixels a shape can touch.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Box bounds() const { return {0, 0, float(width_), float(height_)}; }

  // Paints `paint(x, y)` through the shape `sdf(x, y)` (negative inside, in pixels) inside `area`.
  // `softness` widens the edge into a smooth fall-off (glows, shadows); 0 gives a crisp edge.
  template <class Sdf, class Paint>
  void fillWith(const Sdf& sdf, const Paint& paint, Box area, float softness = 0.0f) {
    int x0 = std::max(0, int(std::floor(area.x0)));
    int y0 = std::max(0, int(std::floor(area.y0)));
    int x1 = std::min(width_, int(std::ceil(area.x1)));
    int y1 = std::min(height_, int(std::ceil(area.y1)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        float px = float(x) + 0.5f, py = float(y) + 0.5f;
        float d = sdf(px, py);
        float coverage = softness > 0 ? softCoverage(d, softness) : std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage > 0) blend(x, y, paint(px, py), coverage);
      }
    }
  }

  template <class Sdf>
  void fill(const Sdf& sdf, Color color, Box area, float softness = 0.0f) {
    fillWith(sdf, [color](float, float) { return color; }, area, softness);
  }

  void clear(Color color);
  void blend(int x, int y, Color c, float coverage);

  // Composites `src` with its top-left corner at (x, y), scaled by `scale` (bilinear), at `opacity`.
  void draw(const Canvas& src, float x, float y, float scale = 1.0f, float opacity = 1.0f);
  // Composites `src` centred on (cx, cy), scaled to fit inside fitW x fitH (never enlarged past `maxScale`).
  void drawFitted(const Canvas& src, float cx, float cy, float fitW, float fitH, float maxScale = 1.0f);

  // Composites `src` centred on (cx, cy), turned clockwise by `degrees` and scaled by `scale`.
  void drawRotated(const Canvas& src, float cx, float cy, float degrees, float scale = 1.0f);

  Canvas rotated180() const;
  // Multiplies every pixel's alpha by `factor` (0..1).
  void fade(float factor);
  // Cuts the canvas to the smallest box holding pixels with alpha above a threshold.
  Canvas trimmed() const;

  // The pixels as straight-alpha 8-bit RGBA, 4 bytes a pixel, rows top to bottom.
  std::vector<std::uint8_t> rgba8() const;

  // Premultiplied RGBA, 4 floats a pixel.
  const float* pixel(int x, int y) const { return &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4]; }
  float* pixel(int x, int y) { return &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4]; }

 private:
  static float softCoverage(float d, float softness) {
    float t = std::clamp((d + softness) / (2 * softness), 0.0f, 1.0f);
    return 1.0f - t * t * (3 - 2 * t);
  }
  void sample(float x, float y, float out[4]) const;

  int width_;
  int height_;
  std::vector<float> pixels_;
};

// Signed distance shapes (negative inside).
struct Circle {
  float cx, cy, r;
  float operator()(float x, float y) const { return std::hypot(x - cx, y - cy) - r; }
  Box box() const { return {cx - r, cy - r, cx + r, cy + r}; }
};

struct RoundRect {
  float cx, cy, halfW, halfH, radius;
  float operator()(float x, float y) const {
    float qx = std::fabs(x - cx) - (halfW - radius);
    float qy = std::fabs(y - cy) - (halfH - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  }
  Box box() const { return {cx - halfW, cy - halfH, cx + halfW, cy + halfH}; }
};

// A rounded rectangle given by its corners.
RoundRect roundRect(float x0, float y0, float x1, float y1, float radius);

struct Segment {
  Point a, b;
  float halfWidth;
  float operator()(float x, float y) const;
  Box box() const;
};

class Polygon {
 public:
  explicit Polygon(std::vector<Point> points);
  float operator()(float x, float y) const;
  Box box() const { return box_; }

 private:
  std::vector<Point> points_;
  Box box_;
};

// The outline band of a shape: |d| - halfWidth.
template <class Sdf>
struct Stroke {
  Sdf shape;
  float halfWidth;
  float operator()(float x, float y) const { return std::fabs(shape(x, y)) - halfWidth; }
};
template <class Sdf>
Stroke<Sdf> stroke(Sdf shape, float width) {
  return {shape, width / 2};
}

Polygon star(float cx, float cy, float outer, float inner, int points, float rotationDeg = 0.0f);
Polygon regularPolygon(float cx, float cy, float r, int sides, float rotationDeg = 0.0f);
// A pie slice from angle a0 to a1 (degrees clockwise from the top), radius r.
Polygon sector(float cx, float cy, float r, float a0Deg, float a1Deg);
// An arrow pointing right, fitting the box, shaft half the box height.
Polygon arrowRight(float x0, float y0, float x1, float y1);

// Vertical gradient from `top` at y0 to `bottom` at y1.
struct VerticalGradient {
  Color top, bottom;
  float y0, y1;
  Color operator()(float, float y) const { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); }
};

// Radial gradient from `inner` at the centre to `outer` at radius r.
struct RadialGradient {
  Color inner, outer;
  float cx, cy, r;
  Color operator()(float x, float y) const {
    return mix(inner, outer, std::clamp(std::hypot(x - cx, y - cy) / r, 0.0f, 1.0f));
  }
};

}  // namespace resgen
