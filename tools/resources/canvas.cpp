/*
 * Paints in software on a grid of float RGBA pixels and hands the result over as 8-bit bytes.
 * Colours arrive with straight alpha, clear and blend multiply them by it, and from then on the
 * buffer holds premultiplied values, which lets draw and drawRotated filter and layer canvases
 * without dark fringes. Only rgba8 divides the alpha out again. The shapes are functions of a
 * point that give its distance to the outline, negative inside, and y grows downwards throughout.
 */
#include "tools/resources/canvas.h"

#include <cstdint>
#include <numbers>

namespace resgen {

Color rgb(int r, int g, int b, float a) { return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a}; }

Color mix(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color withAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// The target takes c's own alpha, so mixing moves the colour and leaves the opacity as it was.
Color lighter(Color c, float amount) { return mix(c, Color{1, 1, 1, c.a}, amount); }
Color darker(Color c, float amount) { return mix(c, Color{0, 0, 0, c.a}, amount); }

// Sides below 1 become 1, so there is at least one pixel and drawFitted can divide by a source's
// size. The zeros make a new canvas fully transparent.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(size_t(width_) * size_t(height_) * 4, 0.0f) {}

void Canvas::clear(Color color) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = color.r * color.a;
    pixels_[i + 1] = color.g * color.a;
    pixels_[i + 2] = color.b * color.a;
    pixels_[i + 3] = color.a;
  }
}

// Source-over with a straight colour, its alpha scaled by the coverage. Opaque white at coverage
// 0.5 over opaque black gives a = 0.5, so each colour channel becomes 0.5 and the alpha 0.5 + 1 x
// 0.5 = 1.
void Canvas::blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  float* p = pixel(x, y);
  float keep = 1.0f - a;
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

// Pixel centres lie at half units, hence the shift: (2.5, 3.5) returns pixel (2, 3) exactly, and
// (3.0, 3.5) the average of (2, 3) and (3, 3).
void Canvas::sample(float x, float y, float out[4]) const {
  // Bilinear sample of premultiplied pixels; outside the canvas is transparent.
  x -= 0.5f;
  y -= 0.5f;
  // Floor, not a plain cast: a cast turns -0.5 into 0, which would make fx negative and the
  // weights wrong at the left and top edges.
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  out[0] = out[1] = out[2] = out[3] = 0;
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      int sx = ix + dx, sy = iy + dy;
      if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
      float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      const float* p = pixel(sx, sy);
      for (int k = 0; k < 4; ++k) out[k] += p[k] * w;
    }
  }
}

void Canvas::draw(const Canvas& src, float x, float y, float scale, float opacity) {
  if (scale <= 0) return;
  int x0 = std::max(0, int(std::floor(x)));
  int y0 = std::max(0, int(std::floor(y)));
  int x1 = std::min(width_, int(std::ceil(x + float(src.width()) * scale)));
  int y1 = std::min(height_, int(std::ceil(y + float(src.height()) * scale)));
  // At scale 1 on whole coordinates the pixels are read directly, with no filtering.
  bool exact = scale == 1.0f && x == std::floor(x) && y == std::floor(y);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      float s[4];
      if (exact) {
        int sx = px - int(x), sy = py - int(y);
        if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
        const float* p = src.pixel(sx, sy);
        for (int k = 0; k < 4; ++k) s[k] = p[k];
      } else {
        // The centre of the target pixel is mapped back into the source: with x = 10 and scale 2,
        // px = 10 samples at 0.25.
        src.sample((float(px) + 0.5f - x) / scale, (float(py) + 0.5f - y) / scale, s);
      }
      float a = s[3] * opacity;
      if (a <= 0) continue;
      float* d = pixel(px, py);
      float keep = 1.0f - a;
      // The source is already premultiplied, so only the opacity is applied here; multiplying by
      // its alpha again would darken soft edges.
      for (int k = 0; k < 3; ++k) d[k] = s[k] * opacity + d[k] * keep;
      d[3] = a + d[3] * keep;
    }
  }
}

// The smallest ratio wins, so the proportions hold and maxScale caps enlargement. A 200 x 100
// source in a 100 x 100 space with maxScale 1 gets scale 0.5 and is drawn 100 x 50 about (cx, cy).
void Canvas::drawFitted(const Canvas& src, float cx, float cy, float fitW, float fitH, float maxScale) {
  float scale = std::min({maxScale, fitW / float(src.width()), fitH / float(src.height())});
  draw(src, cx - float(src.width()) * scale / 2, cy - float(src.height()) * scale / 2, scale);
}

void Canvas::drawRotated(const Canvas& src, float cx, float cy, float degrees, float scale) {
  float rad = degrees * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // Half the scaled diagonal reaches the corners at any angle, and 2 more pixels leave room for
  // the filtered edge: 30 x 40 at scale 1 gives 27.
  float half = std::hypot(float(src.width()), float(src.height())) * scale / 2 + 2;
  int x0 = std::max(0, int(cx - half)), y0 = std::max(0, int(cy - half));
  int x1 = std::min(width_, int(cx + half) + 1), y1 = std::min(height_, int(cy + half) + 1);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      // Inverse mapping: screen offset turned back by the angle (y grows downwards, so clockwise).
      float dx = (float(px) + 0.5f - cx) / scale, dy = (float(py) + 0.5f - cy) / scale;
      float sx = dx * cs + dy * sn + float(src.width()) / 2;
      float sy = -dx * sn + dy * cs + float(src.height()) / 2;
      float s[4];
      src.sample(sx, sy, s);
      if (s[3] <= 0) continue;
      float* d = pixel(px, py);
      float keep = 1.0f - s[3];
      for (int k = 0; k < 3; ++k) d[k] = s[k] + d[k] * keep;
      d[3] = s[3] + d[3] * keep;
    }
  }
}

Canvas Canvas::rotated180() const {
  Canvas out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float* s = pixel(width_ - 1 - x, height_ - 1 - y);
      float* d = out.pixel(x, y);
      for (int k = 0; k < 4; ++k) d[k] = s[k];
    }
  }
  return out;
}

// All four channels shrink together, which keeps the pixels premultiplied; scaling the alpha alone
// would brighten the colours in rgba8.
void Canvas::fade(float factor) {
  for (float& v : pixels_) v *= factor;
}

Canvas Canvas::trimmed() const {
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Fainter pixels don't widen the box, though those that fall inside it are kept.
      if (pixel(x, y)[3] > 0.02f) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  }
  // x1 is still -1 when no pixel passed the threshold; the result is then a single transparent
  // pixel.
  if (x1 < 0) return Canvas(1, 1);
  Canvas out(x1 - x0 + 1, y1 - y0 + 1);
  // Whole offsets at scale 1 take draw's direct path, so trimming doesn't blur.
  out.draw(*this, float(-x0), float(-y0));
  return out;
}

std::vector<std::uint8_t> Canvas::rgba8() const {
  std::vector<std::uint8_t> out(size_t(width_) * size_t(height_) * 4);
  std::uint8_t* byte = out.data();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x, byte += 4) {
      const float* p = pixel(x, y);
      float a = std::clamp(p[3], 0.0f, 1.0f);
      auto channel = [a](float premultiplied) {
        // Premultiplied 0.25 at alpha 0.5 is straight 0.5, stored as 128. Zero alpha gives black
        // rather than a division by zero.
        float straight = a > 0 ? premultiplied / a : 0.0f;
        return std::uint8_t(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
      };
      byte[0] = channel(p[0]);
      byte[1] = channel(p[1]);
      byte[2] = channel(p[2]);
      byte[3] = std::uint8_t(std::lround(a * 255.0f));
    }
  }
  return out;
}

RoundRect roundRect(float x0, float y0, float x1, float y1, float radius) {
  float halfW = (x1 - x0) / 2, halfH = (y1 - y0) / 2;
  // The radius is held to the shorter half side: a 100 x 40 box asked for radius 30 gets 20, which
  // makes its ends semicircles.
  return {x0 + halfW, y0 + halfH, halfW, halfH, std::min({radius, halfW, halfH})};
}

float Segment::operator()(float x, float y) const {
  float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
  float len2 = bx * bx + by * by;
  // Clamping the projection rounds the ends, and a segment of no length becomes a dot. From (0, 0)
  // to (10, 0) with halfWidth 2, the point (13, 4) has h = 1 and distance 5 - 2 = 3.
  float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - bx * h, py - by * h) - halfWidth;
}

Box Segment::box() const {
  return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.grown(halfWidth + 1);
}

Polygon::Polygon(std::vector<Point> points) : points_(std::move(points)) {
  // The box starts inside out so that the first point sets all four sides. The loop reads points_
  // because the parameter has been moved from.
  box_ = {1e9f, 1e9f, -1e9f, -1e9f};
  for (const Point& p : points_) {
    box_.x0 = std::min(box_.x0, p.x);
    box_.y0 = std::min(box_.y0, p.y);
    box_.x1 = std::max(box_.x1, p.x);
    box_.y1 = std::max(box_.y1, p.y);
  }
  box_ = box_.grown(1);
}

float Polygon::operator()(float x, float y) const {
  // Distance to the nearest edge, signed by the even-odd rule.
  size_t n = points_.size();
  // Fewer than three points enclose nothing, so the answer is far outside everywhere.
  if (n < 3) return 1e9f;
  float best = 1e18f;
  bool inside = false;
  // j trails i and starts at the last point, which closes the outline without repeating the first.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = points_[i];
    const Point& b = points_[j];
    float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
    float len2 = ex * ex + ey * ey;
    float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    float dx = wx - ex * h, dy = wy - ey * h;
    best = std::min(best, dx * dx + dy * dy);
    // The strict comparison on both ends counts a vertex level with y once, and skips horizontal
    // edges before the division by b.y - a.y.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  float d = std::sqrt(best);
  return inside ? -d : d;
}

namespace {
// Angles start straight up and run clockwise: 90 degrees gives (cx + r, cy).
Point polar(float cx, float cy, float r, float deg) {
  float rad = deg * std::numbers::pi_v<float> / 180.0f;
  return {cx + r * std::sin(rad), cy - r * std::cos(rad)};
}
}  // namespace

Polygon star(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate at half the tip spacing, 36 degrees for five points, with the
    // first tip at rotationDeg.
    float deg = rotationDeg + float(i) * 180.0f / float(points);
    pts.push_back(polar(cx, cy, i % 2 == 0 ? outer : inner, deg));
  }
  return Polygon(std::move(pts));
}

Polygon regularPolygon(float cx, float cy, float r, int sides, float rotationDeg) {
  std::vector<Point> pts;
  for (int i = 0; i < sides; ++i) pts.push_back(polar(cx, cy, r, rotationDeg + float(i) * 360.0f / float(sides)));
  return Polygon(std::move(pts));
}

Polygon sector(float cx, float cy, float r, float a0Deg, float a1Deg) {
  std::vector<Point> pts{{cx, cy}};
  // Arc steps span at most 3 degrees: 0 to 90 takes 30 steps, so 31 arc points follow the centre.
  int steps = std::max(2, int(std::ceil((a1Deg - a0Deg) / 3.0f)));
  for (int i = 0; i <= steps; ++i) pts.push_back(polar(cx, cy, r, a0Deg + (a1Deg - a0Deg) * float(i) / float(steps)));
  return Polygon(std::move(pts));
}

Polygon arrowRight(float x0, float y0, float x1, float y1) {
  // The head is limited by the width too, so some shaft remains. From (0, 0) to (100, 40) the head
  // is 32 long, and the shaft runs to x = 68 between y = 10 and 30.
  float h = y1 - y0, my = (y0 + y1) / 2, head = std::min(x1 - x0, h) * 0.8f;
  return Polygon({{x0, my - h / 4}, {x1 - head, my - h / 4}, {x1 - head, y0}, {x1, my},
                  {x1 - head, y1}, {x1 - head, my + h / 4}, {x0, my + h / 4}});
}

}  // namespace resgen
