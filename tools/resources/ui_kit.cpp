/*
 * Paints buttons, panels, coins, stars and glows from simple shapes, either onto a new canvas that
 * is returned or onto one the caller passes in. Each picture is built back to front, so the order
 * of the fills matters: typically shadow, gradient body, edge strokes, highlights, then text
 * through drawText. Most measures are fractions of the requested size, while margins and many
 * stroke widths are fixed pixels. No state is kept between calls except the fonts cached in the
 * Fonts object.
 */
#include "tools/resources/ui_kit.h"

#include <cmath>

namespace resgen {

namespace {
// The glossy face shared by buttons: gradient body, darker rim, light band on the upper half.
void drawGlossyBody(Canvas& c, RoundRect body, Color base, bool pressed) {
  // Pressing changes only the shading: the top turns darker than the base instead of lighter, and
  // the gloss below fades from 0.22 to 0.10. The shape stays in place.
  Color top = pressed ? darker(base, 0.15f) : lighter(base, 0.30f);
  Color bottom = pressed ? darker(base, 0.35f) : darker(base, 0.25f);
  Box b = body.box();
  // Drop shadow below the body.
  RoundRect shadow = body;
  shadow.cy += 3;
  // Growing the box by 6 leaves room for the 3 pixel offset plus 2.5 of softness.
  c.fill(shadow, withAlpha(palette::kBlack, 0.35f), b.grown(6), 2.5f);
  c.fillWith(body, VerticalGradient{top, bottom, b.y0, b.y1}, b.grown(1));
  c.fill(stroke(body, 3.0f), darker(base, 0.5f), b.grown(2));
  // Centred at 28% of the height with a half-height of 18%, the gloss covers 10% to 46% and so
  // stays in the upper half.
  RoundRect gloss{body.cx, b.y0 + (b.y1 - b.y0) * 0.28f, body.halfW - 6, (b.y1 - b.y0) * 0.18f,
                  body.radius * 0.6f};
  c.fill(gloss, withAlpha(palette::kWhite, pressed ? 0.10f : 0.22f), gloss.box().grown(3), 1.5f);
}
}  // namespace

Canvas button(Fonts& fonts, int w, int h, Color base, const std::string& label, const std::string& symbol,
              bool pressed) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  // The bottom margin is 6 against 3 at the top, which leaves space for the shadow that
  // drawGlossyBody shifts down.
  RoundRect body = roundRect(4, 3, fw - 4, fh - 6, std::min(fh, fw) * 0.3f);
  drawGlossyBody(c, body, base, pressed);
  TextStyle style{Face::SansBold, int(fh * 0.42f), palette::kWhite, 2, darker(base, 0.6f)};
  if (symbol.empty()) {
    drawText(c, fonts, label, style, fw / 2, fh / 2 - 1, fw - 24);
  } else if (label.empty()) {
    style.size = int(fh * 0.55f);
    drawText(c, fonts, symbol, style, fw / 2, fh / 2 - 1, fw - 16);
  } else {
    // Symbol on the left, word on the right.
    TextStyle sym = style;
    sym.size = int(fh * 0.5f);
    drawText(c, fonts, symbol, sym, fh * 0.55f, fh / 2 - 1, fh * 0.7f);
    // The label is centred in what the symbol leaves free. For a 300 by 100 button the symbol may
    // span x 20 to 90 and the label 105 to 285, so they cannot meet while both fit their limits.
    drawText(c, fonts, label, style, (fw + fh * 0.9f) / 2, fh / 2 - 1, fw - fh * 1.2f);
  }
  return c;
}

Canvas roundButton(Fonts& fonts, int size, Color base, const std::string& symbol, const std::string& caption) {
  Canvas c(size, size);
  // The 4 pixel margin keeps the shadow's disc, 3 pixels lower, inside the canvas: at size 100 its
  // radius is 46 and its bottom edge lies at 99.
  float s = float(size), r = s / 2 - 4;
  Circle shadow{s / 2, s / 2 + 3, r};
  c.fill(shadow, withAlpha(palette::kBlack, 0.35f), c.bounds(), 2.5f);
  Circle body{s / 2, s / 2, r};
  // The gradient centre sits above the middle, so the light seems to come from above. At size 100
  // its radius is 64.4, just beyond the 61 pixels to the body's lowest point.
  c.fillWith(body, RadialGradient{lighter(base, 0.35f), darker(base, 0.25f), s / 2, s * 0.35f, r * 1.4f},
             c.bounds());
  c.fill(stroke(body, 3.0f), darker(base, 0.5f), c.bounds());
  Circle gloss{s / 2, s * 0.32f, r * 0.55f};
  c.fill(gloss, withAlpha(palette::kWhite, 0.18f), c.bounds(), 3.0f);
  TextStyle symStyle{Face::SansBold, int(s * 0.40f), palette::kWhite, 2, darker(base, 0.6f)};
  // The floor of 10 applies to sizes below about 63, though drawText may still shrink a wide
  // caption further.
  TextStyle capStyle{Face::SansBold, std::max(10, int(s * 0.16f)), palette::kWhite, 1, darker(base, 0.6f)};
  if (caption.empty()) {
    drawText(c, fonts, symbol, symStyle, s / 2, s / 2, s * 0.7f);
  } else {
    drawText(c, fonts, symbol, symStyle, s / 2, s * 0.42f, s * 0.6f);
    drawText(c, fonts, caption, capStyle, s / 2, s * 0.74f, s * 0.72f);
  }
  return c;
}

Canvas panel(Fonts& fonts, int w, int h, const std::string& title, Color body) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  RoundRect frame = roundRect(6, 6, fw - 6, fh - 6, 28);
  RoundRect shadow = frame;
  shadow.cy += 4;
  c.fill(shadow, withAlpha(palette::kBlack, 0.45f), c.bounds(), 5.0f);
  c.fillWith(frame, VerticalGradient{lighter(body, 0.12f), darker(body, 0.30f), 6, fh - 6}, c.bounds());
  c.fill(stroke(frame, 6.0f), palette::kPanelEdge, c.bounds());
  RoundRect inner = roundRect(16, 16, fw - 16, fh - 16, 20);
  c.fill(stroke(inner, 1.5f), withAlpha(palette::kPanelEdge, 0.5f), c.bounds());
  if (!title.empty()) {
    // The band takes 16% of the height up to 64 pixels, a cap reached at height 400; a panel 300
    // high gets 48. It starts at y 0 and overlaps the frame's top edge, so it has to be painted
    // after the frame.
    float bandH = std::min(64.0f, fh * 0.16f);
    RoundRect band = roundRect(fw * 0.18f, 0, fw * 0.82f, bandH, bandH / 2);
    c.fillWith(band, VerticalGradient{lighter(palette::kOrange, 0.2f), darker(palette::kOrange, 0.2f), 0, bandH},
               c.bounds());
    c.fill(stroke(band, 3.0f), darker(palette::kOrange, 0.5f), c.bounds());
    TextStyle style{Face::SansBold, int(bandH * 0.55f), palette::kWhite, 2, darker(palette::kOrange, 0.6f)};
    drawText(c, fonts, title, style, fw / 2, bandH / 2, fw * 0.6f);
  }
  return c;
}

void drawCoin(Canvas& c, float cx, float cy, float r) {
  Circle rim{cx, cy, r};
  c.fill(Circle{cx, cy + r * 0.08f, r}, withAlpha(palette::kBlack, 0.3f), rim.box().grown(4), 1.5f);
  c.fillWith(rim, RadialGradient{rgb(255, 236, 140), rgb(214, 148, 20), cx - r * 0.3f, cy - r * 0.3f, r * 1.6f},
             rim.box().grown(2));
  // The 1.5 minimum keeps the line visible on small coins; it gives way to 8% of the radius above
  // about 19 pixels.
  c.fill(stroke(Circle{cx, cy, r * 0.78f}, std::max(1.5f, r * 0.08f)), rgb(180, 116, 10), rim.box());
  c.fill(star(cx, cy, r * 0.5f, r * 0.22f, 5), rgb(255, 246, 190), rim.box());
  c.fill(stroke(rim, std::max(1.5f, r * 0.08f)), rgb(150, 96, 8), rim.box().grown(2));
}

void drawMagic(Canvas& c, float cx, float cy, float r, Color color) {
  // The halo's box reaches 1.5 r from the centre, so callers need that much room around the star
  // to keep its soft edge whole.
  c.fill(Circle{cx, cy, r}, withAlpha(lighter(color, 0.5f), 0.5f), Box{cx - r, cy - r, cx + r, cy + r}.grown(r * 0.5f),
         r * 0.5f);
  Polygon big = star(cx, cy, r * 0.9f, r * 0.38f, 5);
  c.fillWith(big, RadialGradient{lighter(color, 0.7f), color, cx, cy, r}, big.box());
  c.fill(stroke(big, std::max(1.5f, r * 0.06f)), darker(color, 0.5f), big.box().grown(2));
  for (int i = 0; i < 3; ++i) {
    // Steps of 2.1 radians are close to a third of a turn; with y pointing down the sparks land at
    // lower right, lower left and top.
    float a = float(i) * 2.1f + 0.6f;
    float sx = cx + std::cos(a) * r * 1.05f, sy = cy + std::sin(a) * r * 1.05f;
    Polygon spark = star(sx, sy, r * 0.22f, r * 0.06f, 4);
    c.fill(spark, palette::kWhite, spark.box());
  }
}

Canvas closeButton(int size) {
  Canvas c(size, size);
  float s = float(size), r = s / 2 - 3;
  c.fill(Circle{s / 2, s / 2 + 2, r}, withAlpha(palette::kBlack, 0.4f), c.bounds(), 2.0f);
  Circle body{s / 2, s / 2, r};
  c.fillWith(body, RadialGradient{lighter(palette::kRed, 0.35f), darker(palette::kRed, 0.2f), s / 2, s * 0.35f, r},
             c.bounds());
  c.fill(stroke(body, 3.0f), palette::kWhite, c.bounds());
  // The cross's arms end about 0.59 r from the centre, well inside the white ring.
  float k = r * 0.42f;
  c.fill(Segment{{s / 2 - k, s / 2 - k}, {s / 2 + k, s / 2 + k}, s * 0.065f}, palette::kWhite, c.bounds());
  c.fill(Segment{{s / 2 + k, s / 2 - k}, {s / 2 - k, s / 2 + k}, s * 0.065f}, palette::kWhite, c.bounds());
  return c;
}

Canvas softGlow(int w, int h, Color color) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  // The core is inset by the same distance it fades over. A 200 by 100 canvas gives 25, leaving a
  // core of 150 by 50.
  float soft = std::min(fw, fh) * 0.25f;
  RoundRect core{fw / 2, fh / 2, fw / 2 - soft, fh / 2 - soft, std::min(fw, fh) * 0.2f};
  c.fill(core, color, c.bounds(), soft);
  return c;
}

Canvas rays(int size, Color color, int count) {
  Canvas c(size, size);
  float s = float(size), r = s / 2;
  for (int i = 0; i < count; ++i) {
    float a0 = float(i) * 360.0f / float(count);
    // Each ray fills half of its step, so 12 rays are 15 degrees wide with equal gaps. A count of
    // zero skips the loop and its division, leaving just the central glow.
    Polygon ray = sector(r, r, r * 0.98f, a0, a0 + 180.0f / float(count));
    c.fillWith(ray, RadialGradient{withAlpha(color, 0.9f), withAlpha(color, 0.0f), r, r, r}, ray.box());
  }
  // Painted last to cover the point where the ray tips meet.
  c.fill(Circle{r, r, r * 0.35f}, withAlpha(lighter(color, 0.6f), 0.8f), c.bounds(), r * 0.25f);
  return c;
}

}  // namespace resgen
