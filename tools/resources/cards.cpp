// Card faces, backs, table backgrounds, the theme shop's icons and glows, card shadows and pile bases.
#include <array>
#include <cmath>

#include "tools/resources/generator.h"
#include "tools/resources/sizes.h"
#include "tools/resources/ui_kit.h"

namespace resgen {

namespace {

// Set numbers run from 1 to kSets. The colour tables in cardBack and tableBackground have kSets +
// 1 entries with a filler in slot 0, so a set number indexes them directly. Raising this value
// without adding table rows leaves the new entries as a default Color, which is opaque black, and
// sends the new sets to the default case of each style switch.
constexpr int kSets = 10;

// Suits as the card records number them: colour 1 (black) for suits 1 and 4, colour 2 (red) for 2 and 3.
const char* suitSymbol(int suit) {
  switch (suit) {
    case 1: return "\u2663";  // clubs
    case 2: return "\u2666";  // diamonds
    case 3: return "\u2665";  // hearts
    default: return "\u2660";  // spades
  }
}
// Any number other than 2 or 3 counts as black, which agrees with suitSymbol falling back to
// spades.
bool isRed(int suit) { return suit == 2 || suit == 3; }

// The value is clamped before indexing, so 0 gives "A" and 20 gives "K"; the filler in slot 0 only
// keeps the ranks at their own numbers.
const char* rankText(int value) {
  static const std::array<const char*, 14> kRanks{"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return kRanks[size_t(std::clamp(value, 1, 13))];
}

// What makes one face set look unlike the others.
struct FaceStyle {
  Color paper;
  Color edge;
  Face face;
  Color black;  // the ink of the black suits (light on the dark set)
  Color red;
  int frame;  // 0 plain, 1 double line, 2 thick, 3 corner marks, 4 inner panel
};

// The initialisers follow the field order of FaceStyle: paper, edge, face, black ink, red ink,
// frame. The four colours share a type, so swapping two of those fields would still compile and
// silently recolour the sets. Set 10 is the default case.
FaceStyle faceStyle(int set) {
  using namespace palette;
  switch (set) {
    case 1: return {rgb(255, 255, 255), rgb(120, 120, 120), Face::SansBold, kCardBlack, kCardRed, 0};
    case 2: return {rgb(252, 244, 222), rgb(196, 150, 50), Face::SerifBold, kCardBlack, kCardRed, 1};
    case 3: return {rgb(232, 242, 255), rgb(40, 90, 180), Face::MonoBold, rgb(10, 30, 80), kCardRed, 2};
    case 4: return {rgb(232, 250, 236), rgb(30, 130, 60), Face::SansBold, kCardBlack, kCardRed, 3};
    case 5: return {rgb(255, 238, 240), rgb(150, 100, 40), Face::Serif, kCardBlack, kCardRed, 4};
    case 6: return {rgb(40, 44, 52), rgb(230, 190, 80), Face::SansBold, rgb(235, 235, 240), rgb(255, 70, 70), 1};
    case 7: return {rgb(242, 236, 255), rgb(120, 70, 190), Face::SerifBold, rgb(40, 10, 70), kCardRed, 2};
    case 8: return {rgb(255, 250, 224), rgb(230, 120, 20), Face::Mono, kCardBlack, kCardRed, 3};
    case 9: return {rgb(246, 246, 246), rgb(20, 20, 20), Face::SansBold, kCardBlack, rgb(220, 0, 30), 4};
    default: return {rgb(226, 248, 252), rgb(10, 110, 130), Face::SerifBold, rgb(10, 40, 50), kCardRed, 0};
  }
}

void drawFrame(Canvas& c, const FaceStyle& st) {
  float w = float(c.width()), h = float(c.height());
  // The outline sits 1 pixel inside the canvas because a stroke is centred on it: the 2-pixel edge
  // then covers 0 to 2 and nothing is clipped.
  RoundRect card = roundRect(1, 1, w - 1, h - 1, 10);
  c.fill(card, st.paper, c.bounds());
  c.fill(stroke(card, 2.0f), st.edge, c.bounds());
  switch (st.frame) {
    case 1: c.fill(stroke(roundRect(7, 7, w - 7, h - 7, 6), 1.5f), st.edge, c.bounds()); break;
    // This stroke uses the same outline with a half width of 3, so it spans -2 to 4 and the canvas
    // cuts it to a visible band of 4 pixels.
    case 2: c.fill(stroke(card, 6.0f), st.edge, c.bounds()); break;
    case 3:
      for (Point p : {Point{8, 8}, Point{w - 8, 8}, Point{8, h - 8}, Point{w - 8, h - 8}}) {
        c.fill(Circle{p.x, p.y, 3}, st.edge, c.bounds());
      }
      break;
    case 4:
      c.fill(roundRect(38, 40, w - 38, h - 40, 8), withAlpha(st.edge, 0.12f), c.bounds());
      c.fill(stroke(roundRect(38, 40, w - 38, h - 40, 8), 1.5f), st.edge, c.bounds());
      break;
    default: break;
  }
}

// One corner index: rank above suit, in the top-left corner.
void drawIndex(Canvas& c, Fonts& fonts, const FaceStyle& st, int suit, int value) {
  // Only the top-left index is drawn here; cardFace gets the opposite one by turning a second
  // canvas. The rank uses the set's own face, while the suit sign stays in Face::Sans for all
  // sets.
  Color ink = isRed(suit) ? st.red : st.black;
  TextStyle rank{st.face, 30, ink};
  drawText(c, fonts, rankText(value), rank, 20, 20, 34);
  TextStyle pip{Face::Sans, 26, ink};
  drawText(c, fonts, suitSymbol(suit), pip, 20, 49, 30);
}

Canvas cardFace(Fonts& fonts, int set, int suit, int value) {
  FaceStyle st = faceStyle(set);
  Canvas c(kCardW, kCardH);
  drawFrame(c, st);
  Color ink = isRed(suit) ? st.red : st.black;
  // Centre: a large suit with the rank across it.
  float cx = kCardW / 2.0f, cy = kCardH / 2.0f + 4;
  TextStyle big{Face::Sans, value == 1 ? 96 : 80, ink};
  drawText(c, fonts, suitSymbol(suit), big, cx, cy, 84);
  // The ace shows just its suit sign, drawn larger (96 against 80). Other ranks are written over
  // the sign in the paper colour, so they contrast with the ink beneath on the dark set as well as
  // on the light ones.
  if (value != 1) {
    TextStyle overlay{st.face, value >= 11 ? 40 : 36, st.paper, 3, ink};
    drawText(c, fonts, rankText(value), overlay, cx, cy + 2, 70);
  }
  drawIndex(c, fonts, st, suit, value);
  // The second index is drawn alone on a canvas of the same size, turned by 180 degrees and
  // composited at (0, 0), which moves its centre from (20, 20) to 20 pixels from the right and
  // bottom edges. This relies on a new canvas being transparent; otherwise it would cover the
  // face.
  Canvas upsideDown(kCardW, kCardH);
  drawIndex(upsideDown, fonts, st, suit, value);
  c.draw(upsideDown.rotated180(), 0, 0);
  return c;
}

// Backs: a white-rimmed card with one pattern and colour per set.
Canvas cardBack(int set) {
  static const std::array<Color, kSets + 1> kColors{
      Color{}, rgb(190, 30, 40), rgb(30, 80, 190), rgb(30, 140, 70), rgb(120, 50, 170), rgb(230, 120, 20),
      rgb(30, 30, 36), rgb(10, 140, 150), rgb(210, 60, 140), rgb(110, 80, 40), rgb(60, 70, 90)};
  // There is no range check, so the set must lie within 1 to kSets.
  Color base = kColors[size_t(set)];
  Color lite = lighter(base, 0.35f), dark = darker(base, 0.35f);
  Canvas c(kCardW, kCardH);
  float w = float(kCardW), h = float(kCardH);
  RoundRect card = roundRect(1, 1, w - 1, h - 1, 10);
  c.fill(card, palette::kWhite, c.bounds());
  c.fill(stroke(card, 1.5f), rgb(120, 120, 120), c.bounds());
  RoundRect field = roundRect(7, 7, w - 7, h - 7, 6);
  auto pattern = [&](float x, float y) -> Color {
    // Coordinates are measured from the corner of the field. fillWith asks for a colour only where
    // coverage is above zero, so u and v start at 0.5 and the plain int() casts below round down
    // as floor would.
    float u = x - 7, v = y - 7;
    switch (set) {
      // Two families of diagonal bands, 12 wide in u + v and u - v, are combined by parity into
      // diamonds. At u = 10, v = 5 the band numbers are 1 and 17; their sum 18 is even, so the
      // pixel is dark.
      case 1: return (int(std::floor((u + v) / 12)) + int(std::floor((u - v + 200) / 12))) % 2 ? base : dark;
      case 2: return int(std::floor((u + v) / 9)) % 2 ? base : lite;
      case 3: return (int(u / 14) + int(v / 14)) % 2 ? base : dark;
      case 4: {
        // Each 16-pixel tile is recentred on zero, giving a dot with a radius of about 4.5, the
        // square root of 20.
        float fx = std::fmod(u, 16) - 8, fy = std::fmod(v, 16) - 8;
        return fx * fx + fy * fy < 20 ? lite : base;
      }
      case 5: {
        // The larger of the two centre distances makes nested rectangles in steps of 8. Weighting
        // x by 1.4 makes them narrower than they are tall.
        float d = std::max(std::fabs(x - w / 2) * 1.4f, std::fabs(y - h / 2));
        return int(d / 8) % 2 ? base : dark;
      }
      // atan2 returns -pi to pi, so adding 3.2 keeps the angle positive. Multiplying by 4 then
      // makes rays a quarter of a radian wide.
      case 6: return int(std::floor((std::atan2(y - h / 2, x - w / 2) + 3.2f) * 4)) % 2 ? base : rgb(120, 100, 40);
      case 7: return std::fmod(v + 6 * std::sin(u / 8), 14) < 7 ? base : lite;
      case 8: {
        // zig falls from 10 to 0 and climbs back over 20 pixels, bending the 8-pixel bands into
        // chevrons.
        float zig = std::fabs(std::fmod(u, 20) - 10);
        return std::fmod(v + zig, 16) < 8 ? base : lite;
      }
      case 9: return (int(u / 6) % 3 == 0 || int(v / 6) % 3 == 0) ? lite : base;
      default: return mix(lite, dark, std::clamp(v / (h - 14), 0.0f, 1.0f));
    }
  };
  c.fillWith(field, pattern, c.bounds());
  // Centre emblem: a star in a ring, the same on every back. No digit: a number on a back would read
  // as a count of the cards on the stock; the pattern and colour tell the ten backs apart.
  Circle emblem{w / 2, h / 2, 24};
  c.fill(emblem, palette::kWhite, c.bounds());
  c.fill(stroke(emblem, 3), dark, c.bounds());
  Polygon mark = star(w / 2, h / 2, 15, 5, 4);
  c.fill(mark, dark, mark.box());
  return c;
}

Canvas tableBackground(int set) {
  static const std::array<Color, kSets + 1> kFelt{
      Color{}, rgb(24, 110, 52), rgb(26, 72, 140), rgb(130, 28, 36), rgb(82, 38, 120), rgb(14, 112, 112),
      rgb(110, 70, 36), rgb(16, 22, 48), rgb(190, 90, 30), rgb(70, 78, 86), rgb(170, 70, 120)};
  Color felt = kFelt[size_t(set)];
  Canvas c(kScreenW, kScreenH);
  float w = float(kScreenW), h = float(kScreenH);
  // Each case yields only a brightness offset: positive moves the felt towards white, negative
  // towards black. The patterns depend on position alone, so repeated runs give the same picture.
  auto paint = [&](float x, float y) -> Color {
    float shade = 0;
    switch (set) {
      // The remainder is 0 to 4, so the grain lightens by at most 0.04. Pixel (3, 2) gives 47 % 5
      // = 2, hence 0.02.
      case 1: shade = ((int(x) * 7 + int(y) * 13) % 5) * 0.01f; break;  // felt grain
      case 2: shade = std::fmod(x + y, 40) < 20 ? 0.03f : 0.0f; break;
      case 3: shade = (int(x / 80) + int(y / 80)) % 2 ? 0.05f : 0.0f; break;
      case 4: shade = 0.05f * std::sin(x / 30) * std::sin(y / 30); break;
      case 5: shade = std::fmod(y + 20 * std::sin(x / 60), 60) < 30 ? 0.04f : 0.0f; break;
      // Every 64 pixels a dark seam 3 pixels wide separates the planks; the sine adds a faint
      // grain between the seams.
      case 6: shade = std::fmod(x, 64) < 3 ? -0.08f : 0.03f * std::sin(y / 9 + x / 40); break;  // planks
      case 7: shade = ((int(x * 37) ^ int(y * 91)) % 997 == 0) ? 0.8f : 0.0f; break;  // stars
      case 8: shade = -0.2f * (y / h); break;  // sunset
      case 9: shade = (int(x / 32) + int(y / 32)) % 2 ? 0.04f : -0.02f; break;
      default: {
        float fx = std::fmod(x, 48) - 24, fy = std::fmod(y, 48) - 24;
        shade = fx * fx + fy * fy < 40 ? 0.08f : 0.0f;
      }
    }
    // Offsets are divided by the screen size, so the darkening is 0 in the middle, about 0.28 at
    // the middle of a side and about 0.39 in a corner, whatever the proportions.
    float vignette = std::hypot((x - w / 2) / w, (y - h / 2) / h) * 0.55f;
    Color base = shade >= 0 ? lighter(felt, shade) : darker(felt, -shade);
    return darker(base, vignette);
  };
  // A constant distance of -1 is inside everywhere, so coverage is 1 and the paint reaches every
  // pixel.
  c.fillWith([](float, float) { return -1.0f; }, paint, c.bounds());
  return c;
}

// The chosen-item glow of the shop and the card highlight: a bright rim around a clear middle.
Canvas rimGlow(int w, int h, float innerW, float innerH, Color color) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  RoundRect inner{fw / 2, fh / 2, innerW / 2, innerH / 2, 10};
  // The margin is taken from the width alone. The soft band ends at 0.3 + 0.45 = 0.75 of it: for a
  // 124-wide canvas around 100 the margin is 12 and the glow stops 9 pixels out, before the canvas
  // edge. The vertical margin must be at least that large too.
  float reach = (fw - innerW) / 2;
  c.fill(stroke(inner, reach * 0.6f), color, c.bounds(), reach * 0.45f);
  c.fill(stroke(inner, 3.0f), lighter(color, 0.5f), c.bounds());
  return c;
}

Canvas shadowOf(int w, int h, float shapeW, float shapeH, float drop) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  // The shape is 2 pixels smaller on each side and moved down by `drop`. With the card's margins
  // of 6 and 7, the blur of 6 ends 4 pixels outside the card, plus 3 of drop below, which exactly
  // fills the bottom margin. A larger drop needs a taller canvas, or the shadow is cut off.
  RoundRect shape{fw / 2, fh / 2 + drop, shapeW / 2 - 2, shapeH / 2 - 2, 10};
  c.fill(shape, withAlpha(palette::kBlack, 0.45f), c.bounds(), (fw - shapeW) / 2);
  return c;
}

// Empty-pile marks: a translucent slot with an optional sign in it.
Canvas pileBase(Fonts& fonts, const std::string& sign, bool ringArrow) {
  Canvas c(kBaseW, kBaseH);
  float w = float(kBaseW), h = float(kBaseH);
  RoundRect slot = roundRect(2, 2, w - 2, h - 2, 7);
  c.fill(slot, withAlpha(palette::kWhite, 0.16f), c.bounds());
  c.fill(stroke(slot, 2.5f), withAlpha(palette::kWhite, 0.75f), c.bounds());
  if (ringArrow) {
    Circle ring{w / 2, h / 2, 20};
    c.fill(stroke(ring, 4), withAlpha(palette::kWhite, 0.8f), c.bounds());
    // The triangle straddles the closed ring at its upper right, where the ring passes 12 right of
    // and 16 above the centre, at distance 20.
    Polygon head({{w / 2 + 12, h / 2 - 26}, {w / 2 + 28, h / 2 - 14}, {w / 2 + 10, h / 2 - 8}});
    c.fill(head, withAlpha(palette::kWhite, 0.9f), c.bounds());
  }
  if (!sign.empty()) {
    TextStyle style{Face::SansBold, 34, withAlpha(palette::kWhite, 0.7f)};
    drawText(c, fonts, sign, style, w / 2, h / 2, w - 12);
  }
  return c;
}

Canvas icon(Fonts& fonts, const Canvas& art, bool cover, int number) {
  // Shop icons are 100 x 140: the item's art on a dark tile.
  Canvas c(100, 140);
  RoundRect tile = roundRect(1, 1, 99, 139, 10);
  c.fill(tile, rgb(20, 26, 40), c.bounds());
  if (cover) {
    // A background: its middle, cut to the tile.
    Canvas cut(92, 132);
    // The larger ratio makes the art fill both dimensions, and the surplus is split evenly by a
    // negative offset. Art of 920 x 660 gives ratios 0.1 and 0.2, so it is drawn 184 x 132
    // starting at x = -46. The separate canvas clips that surplus, which would otherwise run over
    // the tile's 4-pixel margin.
    float scale = std::max(92.0f / float(art.width()), 132.0f / float(art.height()));
    cut.draw(art, (92 - float(art.width()) * scale) / 2, (132 - float(art.height()) * scale) / 2, scale);
    c.draw(cut, 4, 4);
  } else {
    c.drawFitted(art, 50, 70, 92, 132, 1.0f);
  }
  // The border follows the art so that it hides its square corners: (4, 4) is 9.9 from the arc's
  // centre at (11, 11), under the band around radius 10.
  c.fill(stroke(tile, 2.5f), rgb(230, 230, 240), c.bounds());
  if (cover) {
    // A plain background reads the same at any size; its number tells the ten apart.
    c.fill(Circle{50, 70, 22}, withAlpha(palette::kBlack, 0.5f), c.bounds());
    TextStyle style{Face::SansBold, 24, palette::kWhite};
    drawText(c, fonts, std::to_string(number), style, 50, 70, 36);
  }
  return c;
}

}  // namespace

// Jobs are only queued here and run later on any worker thread, so the lambdas copy `set` and
// `suit`; references to the loop variables would dangle by then. No two jobs write the same file
// name, so their order does not matter. The queue gains 40 face jobs of 13 cards, 20 for backs and
// backgrounds, and one for the marks.
void addCardJobs(std::vector<Job>& jobs) {
  for (int set = 1; set <= kSets; ++set) {
    for (int suit = 1; suit <= 4; ++suit) {
      jobs.push_back({"faces " + std::to_string(set) + "/" + std::to_string(suit), [set, suit](Output& out) {
                        for (int value = 1; value <= 13; ++value) {
                          out.png(numbered("Play_Card_%d_%d_%d.png", set, suit, value),
                                  cardFace(out.fonts(), set, suit, value));
                        }
                      }});
    }
    jobs.push_back({"back " + std::to_string(set), [set](Output& out) {
                      // The back is drawn once and serves both its own file and its shop icon.
                      Canvas back = cardBack(set);
                      out.png(numbered("Back_Img_%d.png", set), back);
                      out.png(numbered("Card_Icon_2_%d.png", set), icon(out.fonts(), back, false, set));
                      // The face set is represented by its ace of hearts, drawn afresh because the
                      // face files come from separate jobs.
                      out.png(numbered("Card_Icon_1_%d.png", set), icon(out.fonts(), cardFace(out.fonts(), set, 3, 1), false, set));
                    }});
    jobs.push_back({"background " + std::to_string(set), [set](Output& out) {
                      Canvas bg = tableBackground(set);
                      out.png(numbered("Play_bg_%d.png", set), bg);
                      out.png(numbered("Card_Icon_3_%d.png", set), icon(out.fonts(), bg, true, set));
                    }});
  }
  jobs.push_back({"card marks", [](Output& out) {
                    Fonts& f = out.fonts();
                    // Shop glows, one colour per tab, around a 100 x 140 icon.
                    out.png("Card_Glow_1.png", rimGlow(124, 164, 100, 140, palette::kGold));
                    out.png("Card_Glow_2.png", rimGlow(124, 164, 100, 140, rgb(80, 220, 255)));
                    out.png("Card_Glow_3.png", rimGlow(124, 164, 100, 140, rgb(120, 255, 120)));
                    // The card highlight, a child of the card sprite, around the whole card.
                    out.png("Card_Glow_5.png", rimGlow(kCardW + 20, kCardH + 20, kCardW, kCardH, rgb(255, 230, 60)));
                    // The canvas is 2 pixels taller than it is wide in margin, which leaves room
                    // for the drop that shadowOf applies.
                    out.png("Crad_UP_Sedow.png", shadowOf(kCardW + 12, kCardH + 14, kCardW, kCardH, 3));
                    out.png("Card_Blank_Sedow.png", shadowOf(kBaseW + 8, kBaseH + 8, kBaseW, kBaseH, 2));
                    out.png("Card_Start.png", pileBase(f, "A", false));
                    out.png("Card_End.png", pileBase(f, "\u21BB", false));
                    out.png("Crad_Row.png", pileBase(f, "", false));
                    out.png("Crad_Row_Arrow.png", pileBase(f, "", true));
                  }});
}

}  // namespace resgen
