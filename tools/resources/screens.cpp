// The screens' art: splash and loading, home, daily spin wheel, help pages, rating popup, settings menu.
#include <array>
#include <cmath>
#include <numbers>

#include "tools/resources/generator.h"
#include "tools/resources/sizes.h"
#include "tools/resources/ui_kit.h"

namespace resgen {

namespace {
using namespace palette;

// Games are numbered 1 to 5, and slot 0 is a filler so that the number is the index. The tile
// colours in gameTile and the help pages use the same numbering, so a new game needs an entry in
// all three.
const std::array<const char*, 6> kGameNames{"", "Klondike", "Spider", "FreeCell", "Pyramid", "Tripeaks"};

// Builds a full-screen picture from a paint function that gets a pixel position and returns its
// colour. The shape passed to fillWith is a constant instead of a distance, so paint alone decides
// what is seen.
Canvas screenBackground(Color top, Color bottom, Color motif) {
  Canvas c(kScreenW, kScreenH);
  float h = float(kScreenH);
  auto paint = [&](float x, float y) {
    Color base = mix(top, bottom, y / h);
    // A faint lattice of diamonds.
    float u = std::fabs(std::fmod(x + 1000, 80) - 40) + std::fabs(std::fmod(y + 1000, 80) - 40);
    // u is the distance along x plus the distance along y to the nearest diamond centre, which
    // gives a diamond instead of a circle. Centres lie 80 px apart, one of them at (0, 0), since
    // 1000 mod 80 is 40. At (3, 2) u is 3 + 2 = 5, so the pixel takes a quarter of the motif; at
    // (40, 0) u is 40 and it keeps the gradient.
    return u < 6 ? mix(base, motif, 0.25f) : base;
  };
  c.fillWith([](float, float) { return -1.0f; }, paint, c.bounds());
  return c;
}

// A small card drawn straight, for illustrations.
void miniCard(Canvas& c, Fonts& fonts, float cx, float cy, float w, float degrees, const char* label, bool red) {
  // The card gets its own canvas first, so that body, outline and label turn together as one
  // picture. Sizes follow from w: for 34 the height is 47.6, the canvas 38 x 51 and the label 15
  // high.
  float h = w * 1.4f;
  Canvas card(int(w) + 4, int(h) + 4);
  // The body starts at 2, which leaves a margin for the outline on each side; the label's centre
  // below is moved by the same 2.
  RoundRect body = roundRect(2, 2, w + 2, h + 2, w * 0.12f);
  card.fill(body, kWhite, card.bounds());
  card.fill(stroke(body, 1.5f), rgb(90, 90, 90), card.bounds());
  TextStyle style{Face::SansBold, int(w * 0.45f), red ? kCardRed : kCardBlack};
  drawText(card, fonts, label, style, w / 2 + 2, h / 2 + 2, w * 0.8f);
  c.drawRotated(card, cx, cy, degrees);
}

// The plate runs from x 10 to 550, so its middle is 280, the x used by all three texts. It is
// drawn first because the texts lie on it.
Canvas splashTitle(Fonts& fonts) {
  Canvas c(560, 360);
  RoundRect plate = roundRect(10, 60, 550, 300, 40);
  c.fill(plate, withAlpha(kBlack, 0.35f), c.bounds(), 6);
  TextStyle title{Face::SerifBold, 76, kGold, 4, rgb(90, 40, 0)};
  drawText(c, fonts, "Kardovane", title, 280, 150, 500);
  TextStyle sub{Face::SansBold, 30, kWhite, 2, darker(kPanel, 0.4f)};
  drawText(c, fonts, "Solitaire Collection", sub, 280, 230, 480);
  TextStyle suits{Face::Sans, 40, kWhite};
  drawText(c, fonts, "\u2660 \u2665 \u2663 \u2666", suits, 280, 290, 300);
  return c;
}

// game must be 1 to 5, as it indexes both kColors and kGameNames without a check. The tile is
// built from back to front: shadow, body, gold edge, layout picture, name.
Canvas gameTile(Fonts& fonts, int game) {
  // 250 x 250; the glint frames are laid over it centred at (125, 125).
  static const std::array<Color, 6> kColors{Color{}, kGreen, kPurple, kBlue, kOrange, kTeal};
  Color base = kColors[size_t(game)];
  Canvas c(250, 250);
  RoundRect tile = roundRect(10, 10, 240, 240, 36);
  // The shadow is the tile's own shape moved 5 px down. It has to come before the body, which then
  // covers all but its lower edge.
  c.fill(RoundRect{tile.cx, tile.cy + 5, tile.halfW, tile.halfH, tile.radius}, withAlpha(kBlack, 0.4f), c.bounds(), 5);
  c.fillWith(tile, VerticalGradient{lighter(base, 0.3f), darker(base, 0.35f), 10, 240}, c.bounds());
  c.fill(stroke(tile, 5), kGold, c.bounds());
  // A small picture of the game's layout.
  switch (game) {
    // Four cards step right by 42 and down by 8, alternating black and red through i % 2, like a
    // run in a column.
    case 1:
      for (int i = 0; i < 4; ++i) miniCard(c, fonts, 62 + float(i) * 42, 100 + float(i) * 8, 34, 0, "K", i % 2);
      break;
    case 2:
      // The five centres are x 45, 85, 125, 165 and 205, even about the tile's middle; all cards
      // are black spades, for a game of one suit.
      for (int i = 0; i < 5; ++i) miniCard(c, fonts, 45 + float(i) * 40, 96 + float(i % 2) * 12, 32, 0, "\u2660", false);
      break;
    case 3:
      // Four empty cells, each 42 wide and 50 apart. The second spans x 78 to 120 and y 56 to 116,
      // so the ace at (99, 86) stands in its centre.
      for (int i = 0; i < 4; ++i) {
        c.fill(stroke(roundRect(28 + float(i) * 50, 56, 70 + float(i) * 50, 116, 6), 3), kWhite, c.bounds());
      }
      miniCard(c, fonts, 99, 86, 36, 0, "A", true);
      break;
    case 4:
      // Row n has n + 1 cards, 44 apart, and starts 22 further left than the row above: row 2 is
      // at x 81, 125 and 169. Rows are 30 apart but the cards are 42 high, so drawing from the top
      // down lets each row overlap the one above, as on the table.
      for (int row = 0; row < 3; ++row) {
        for (int k = 0; k <= row; ++k) {
          miniCard(c, fonts, 125 - float(row) * 22 + float(k) * 44, 60 + float(row) * 30, 30, 0, "7", (row + k) % 2);
        }
      }
      break;
    default:
      // Game 5 lands here. Each peak is one card with two below it, 15 to the left and right, and
      // the peaks are 70 apart. The lower pair is drawn second so that it covers the bottom of the
      // peak card.
      for (int peak = 0; peak < 3; ++peak) {
        miniCard(c, fonts, 55 + float(peak) * 70, 76, 28, 0, "Q", peak % 2);
        miniCard(c, fonts, 40 + float(peak) * 70, 110, 28, 0, "J", false);
        miniCard(c, fonts, 70 + float(peak) * 70, 110, 28, 0, "10", true);
      }
      break;
  }
  TextStyle name{Face::SansBold, 38, kWhite, 3, darker(base, 0.6f)};
  drawText(c, fonts, kGameNames[size_t(game)], name, 125, 196, 210);
  return c;
}

Canvas glint(int frame) {
  // A light band sweeping from the tile's left to its right over the eight frames.
  Canvas c(250, 250);
  // This must be the same rounded rectangle as in gameTile, so that the light stays within the
  // tile when the frame is laid over it.
  RoundRect tile = roundRect(10, 10, 240, 240, 36);
  // At mid-height centre is nearly the band's x: -40 in frame 1, left of the tile, 101 in frame 4
  // and 289 in frame 8, past the right edge. With another number of frames the step of 47 has to
  // change too.
  float centre = -40.0f + float(frame - 1) * 47.0f;  // along the diagonal x + y / 2
  auto paint = [centre](float x, float y) {
    // Subtracting 62, half of the mid-height of about 125, makes centre refer to the middle of the
    // tile. The y term leans the band: 2 px further down it lies 1 px further left. Its alpha
    // falls from 0.55 in the middle to 0 at 26 px away.
    float d = std::fabs(x + y * 0.5f - 62.0f - centre);
    return withAlpha(kWhite, std::max(0.0f, 1.0f - d / 26.0f) * 0.55f);
  };
  c.fillWith(tile, paint, c.bounds());
  return c;
}

// Prizes of the wheel's eight segments, clockwise from the top: odd ones pay coins, even ones magic.
constexpr std::array<int, 8> kPrizes{10, 1, 20, 2, 30, 3, 40, 4};

// Draws the wheel without its rim, in layers: slices, white spokes over the seams, the edge line,
// and the labels last. Angles run clockwise from the top, in the order of kPrizes.
Canvas wheel(Fonts& fonts) {
  Canvas c(520, 520);
  float r = 258, cx = 260, cy = 260;
  for (int k = 1; k <= 8; ++k) {
    Color fill = k % 2 ? rgb(240, 170, 40) : rgb(120, 60, 190);
    // Segment k covers (k - 1) * 45 to k * 45 degrees, so a spoke, not a slice's middle, points
    // straight up. Segment 1 is 0 to 45. The fill is limited to the slice's own box instead of the
    // whole canvas.
    Polygon slice = sector(cx, cy, r, float(k - 1) * 45, float(k) * 45);
    c.fillWith(slice, RadialGradient{lighter(fill, 0.35f), fill, cx, cy, r}, slice.box());
  }
  for (int k = 0; k < 8; ++k) {
    float a = float(k) * 45 * std::numbers::pi_v<float> / 180;
    // With sine for x and minus cosine for y, angle 0 is straight up and angles grow clockwise: k
    // = 2 is 90 degrees and ends at (518, 260).
    c.fill(Segment{{cx, cy}, {cx + r * std::sin(a), cy - r * std::cos(a)}, 2.5f}, kWhite, c.bounds());
  }
  c.fill(stroke(Circle{cx, cy, r - 2}, 4), kWhite, c.bounds());
  for (int k = 1; k <= 8; ++k) {
    bool coins = k % 2 == 1;
    Canvas label(150, 150);
    TextStyle amount{Face::SansBold, 46, kWhite, 3, rgb(60, 30, 0)};
    // Segments count from 1 and kPrizes from 0: segment 1 shows 10 coins, segment 2 shows 1 magic.
    // The coins test has to agree with the odd and even order of that table.
    drawText(label, fonts, std::to_string(kPrizes[size_t(k - 1)]), amount, 75, 34, 130);
    if (coins) {
      drawCoin(label, 75, 100, 26);
    } else {
      drawMagic(label, 75, 100, 28, rgb(255, 220, 90));
    }
    TextStyle kind{Face::SansBold, 18, kWhite, 2, rgb(40, 20, 0)};
    drawText(label, fonts, coins ? "COINS" : "MAGIC", kind, 75, 138, 120);
    // The middle of the segment, used both for the place and for the turn, so that the label's top
    // points away from the hub. Segment 1 has 22.5 degrees, and at 0.62 of the radius its label is
    // centred near (321, 112).
    float mid = float(k - 1) * 45 + 22.5f;
    float rad = mid * std::numbers::pi_v<float> / 180;
    c.drawRotated(label, cx + 0.62f * r * std::sin(rad), cy - 0.62f * r * std::cos(rad), mid);
  }
  return c;
}

// The rim and the lights share one frame: 580 x 656 with the ring's centre 38 px below the image's
// centre, since the rim stands 38 units above the wheel's centre.
constexpr float kRimW = 580, kRimH = 656, kRingX = 290, kRingY = 366;

Canvas wheelRim() {
  Canvas c{int(kRimW), int(kRimH)};
  Circle outer{kRingX, kRingY, 288};
  // Radius 273 is midway between the gold lines at 288 and 258. The inner line has the wheel's own
  // radius, so the band hides the wheel's edge when both are laid centre on centre.
  c.fill(stroke(Circle{kRingX, kRingY, 273}, 32), rgb(150, 30, 40), c.bounds());
  c.fill(stroke(outer, 4), kGold, c.bounds());
  c.fill(stroke(Circle{kRingX, kRingY, 258}, 4), kGold, c.bounds());
  // The hub over the wheel's centre and the cap under the pointer.
  Circle hub{kRingX, kRingY, 44};
  // The gradient's centre is 10 px up and left of the hub's, which looks like light falling from
  // that side.
  c.fillWith(hub, RadialGradient{lighter(kGold, 0.5f), darker(kGold, 0.3f), kRingX - 10, kRingY - 10, 50}, c.bounds());
  c.fill(stroke(hub, 4), rgb(120, 70, 0), c.bounds());
  c.fill(star(kRingX, kRingY, 26, 11, 5), kWhite, c.bounds());
  // The ring's top is at y 366 - 288 = 78 and the cap reaches down to 56 + 26 = 82, so the two
  // overlap without a gap.
  Circle cap{kRingX, 56, 26};
  c.fill(cap, kGold, c.bounds());
  c.fill(stroke(cap, 3), rgb(120, 70, 0), c.bounds());
  return c;
}

// phase is 0 or 1 and picks the even or the odd lamps. Each lamp is lit in one of the two pictures
// and dark in the other, so swapping them makes the lights alternate.
Canvas wheelLights(int phase) {
  Canvas c{int(kRimW), int(kRimH)};
  for (int i = 0; i < 16; ++i) {
    // The 16 lamps are 22.5 degrees apart. The half step of 11.25 leaves the very top free, where
    // the cap is. Radius 273 puts them on the middle of the red band.
    float a = (float(i) * 22.5f + 11.25f) * std::numbers::pi_v<float> / 180;
    float x = kRingX + 273 * std::sin(a), y = kRingY - 273 * std::cos(a);
    bool lit = i % 2 == phase;
    // The glow is drawn before its lamp, so that the lamp stays sharp on top of it.
    if (lit) c.fill(Circle{x, y, 9}, withAlpha(rgb(255, 250, 180), 0.7f), c.bounds(), 8);
    c.fill(Circle{x, y, 7}, lit ? rgb(255, 255, 220) : rgb(140, 110, 60), c.bounds());
  }
  return c;
}

Canvas pointer() {
  Canvas c(70, 100);
  // The third corner is the lowest, so the pointer aims down, from the rim towards the wheel.
  Polygon tip({{8, 8}, {62, 8}, {35, 94}});
  c.fill(tip, rgb(220, 30, 40), c.bounds());
  c.fill(stroke(tip, 4), kGold, c.bounds());
  c.fill(Circle{35, 26, 9}, kGold, c.bounds());
  return c;
}

Canvas coinStack() {
  Canvas c(130, 130);
  // Each coin is 25 px to the right of the one before and 18 px higher, and covers part of it.
  for (int i = 0; i < 3; ++i) drawCoin(c, 40 + float(i) * 25, 80 - float(i) * 18, 36);
  return c;
}

// Help pages: the rules as text, one idea a page.
const std::array<std::vector<const char*>, 6>& helpPages() {
  static const std::array<std::vector<const char*>, 6> kPages{
      std::vector<const char*>{},
      {"Klondike: build the four foundations up by suit, from Ace to King.",
       "Seven columns are dealt; only the top card of each column lies face up.",
       "In the columns, build down in alternating colours: a red 6 on a black 7.",
       "Move a face-up run of cards together onto a fitting card of another column.",
       "Only a King, or a run starting with a King, may fill an empty column.",
       "Tap the stock to turn three cards onto the waste; only the top one plays.",
       "When the stock is empty, tap its place to turn the waste back over.",
       "Magic fetches a card the foundations need. Claim two free magic every day.",
       "Stuck? Tap Hint for a move, Undo to take one back, or start a new deal."},
      {"Spider: one suit, two decks, ten columns. Clear all 104 cards.",
       "Build down in the columns: a 9 goes on any 10.",
       "A run going down by one can be moved together onto a card one higher.",
       "A complete run from King down to Ace leaves the table: 100 points.",
       "Tap the stock to deal one card onto every column.",
       "The stock deals only while no column is empty.",
       "Clear all eight runs to win."},
      {"FreeCell: every card is dealt face up into eight columns.",
       "Build the four foundations up by suit, from Ace to King.",
       "In the columns, build down in alternating colours.",
       "Four free cells each hold one card while you dig.",
       "Any card may move into an empty column.",
       "Runs move together when enough cells and columns are free.",
       "Each empty free cell lets one more card move with a run.",
       "Each empty column doubles the number of cards a move may carry.",
       "Cards played to a foundation score points.",
       "Plan ahead: free the Aces and twos first.",
       "Tap a card to send it to the first place that takes it.",
       "Use Hint when you are not sure what to play.",
       "When every column is in order, Auto finishes the game for you."},
      {"Pyramid: remove pairs of cards whose values add up to 13.",
       "Jack counts 11, Queen 12; a King counts 13 and goes alone.",
       "A card is free once no card of the row below lies on it.",
       "Pair free pyramid cards with each other or with the top of the stock or waste.",
       "Tap Draw to turn the next stock card onto the waste.",
       "The waste can be turned back into the stock twice.",
       "Clear a row for a bonus; clear the top card to win."},
      {"Tripeaks: three peaks of cards stand over a base row of ten.",
       "Play a free card that is one higher or one lower than the waste top.",
       "Ranks wrap around: a King plays on an Ace, an Ace on a King.",
       "A card turns face up when both cards covering it are gone.",
       "Long chains of plays score more and more.",
       "Tap the stock to turn a new card onto the waste when stuck.",
       "Clear all three peaks to win."}};
  // The table is built on the first call and lives until the program ends, so callers may keep
  // references into it. The help job derives the number of pictures, their file names and the
  // titles from the list lengths: a string added to a game gives one more page.
  return kPages;
}

// tab is 1 to 5 and page counts from 1, as in the file names; the text is at page - 1. Tab 2, page
// 3 is titled "Spider  3 / 7".
Canvas helpPage(Fonts& fonts, int tab, int page) {
  const auto& pages = helpPages()[size_t(tab)];
  Canvas c(600, 300);
  RoundRect sheet = roundRect(4, 4, 596, 296, 24);
  c.fill(sheet, rgb(250, 246, 232), c.bounds());
  c.fill(stroke(sheet, 4), kPanelEdge, c.bounds());
  TextStyle head{Face::SansBold, 30, rgb(120, 60, 0)};
  std::string title = std::string(kGameNames[size_t(tab)]) + "  " + std::to_string(page) + " / " +
                      std::to_string(pages.size());
  drawText(c, fonts, title, head, 300, 42, 540);
  c.fill(Segment{{60, 74}, {540, 74}, 1.5f}, withAlpha(rgb(120, 60, 0), 0.5f), c.bounds());
  TextStyle body{Face::Sans, 30, rgb(30, 30, 40)};
  Canvas text = fonts.renderWrapped(pages[size_t(page - 1)], body, 520);
  // The text area is 540 x 180 about (300, 180), so it begins at y 90, below the line under the
  // title at 74.
  c.drawFitted(text, 300, 180, 540, 180);
  // The two cards mirror each other: both are 52 px from their side edge and lean by 12 degrees in
  // opposite directions.
  miniCard(c, fonts, 548, 250, 40, 12, "\u2665", true);
  miniCard(c, fonts, 52, 250, 40, -12, "\u2660", false);
  return c;
}

Canvas ratePanel(Fonts& fonts) {
  // 520 x 400 around (320, 568); its two buttons sit at y 435, 133 units below the centre.
  Canvas c = panel(fonts, 520, 400, "Rate Us");
  for (int i = 0; i < 5; ++i) {
    // The star centres run from x 100 to 420, so the row is even about 260, the middle of the 520
    // wide panel.
    Polygon s = star(100 + float(i) * 80, 130, 32, 14, 5);
    c.fill(s, kGold, s.box());
    // The outline reaches past the star's own box, so the area is grown by 2; otherwise its points
    // would be cut off.
    c.fill(stroke(s, 2), darker(kGold, 0.5f), s.box().grown(2));
  }
  TextStyle body{Face::SansBold, 26, kWhite};
  Canvas text = fonts.renderWrapped("Enjoying Kardovane? Tell others with a rating!", body, 420);
  c.drawFitted(text, 260, 220, 440, 80);
  return c;
}

}  // namespace

// Adds five jobs and draws nothing yet. The lambdas capture nothing and take fonts from the Output
// they are given, so they can run on different threads and in whatever order the workers claim
// them.
void addScreenJobs(std::vector<Job>& jobs) {
  jobs.push_back({"splash", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("SP_Bg.png", screenBackground(rgb(20, 40, 100), rgb(8, 14, 40), kGold));
                    Canvas fan(160, 200);
                    // The order matters: each card covers part of the one before, as in a hand
                    // held open. The outer two are turned by 18 degrees either way and sit 10 px
                    // lower.
                    miniCard(fan, f, 60, 110, 64, -18, "A", false);
                    miniCard(fan, f, 80, 100, 64, 0, "K", true);
                    miniCard(fan, f, 100, 110, 64, 18, "Q", false);
                    out.png("SP_Bg1.png", fan);
                    out.png("SP_Bg2.png", splashTitle(f));
                    Canvas corner(260, 260);
                    corner.fill(Circle{130, 130, 120}, withAlpha(kGold, 0.25f), corner.bounds(), 10);
                    TextStyle big{Face::Sans, 150, withAlpha(kWhite, 0.5f)};
                    drawText(corner, f, "\u2663", big, 175, 90, 120);
                    out.png("SP_Bg3.png", corner);
                    // The loading bar: a track, the fill (it grows from its left edge) and a gloss on top.
                    Canvas track(500, 64);
                    RoundRect t = roundRect(2, 2, 498, 62, 30);
                    track.fill(t, withAlpha(kBlack, 0.6f), track.bounds());
                    track.fill(stroke(t, 4), kGold, track.bounds());
                    out.png("SP_Loading_Back.png", track);
                    Canvas fill(480, 44);
                    // The bar fills its canvas to the edges, so growing it from the left starts
                    // with colour at once. At 480 x 44 it leaves 10 px of the 500 x 64 track free
                    // on each side when centred.
                    RoundRect bar = roundRect(0, 0, 480, 44, 20);
                    fill.fillWith(bar, VerticalGradient{rgb(120, 230, 110), rgb(20, 130, 40), 0, 44}, fill.bounds());
                    out.png("SP_Loading_Progress.png", fill);
                    Canvas gloss(500, 64);
                    // The gloss canvas has the track's size, so both can be placed at the same
                    // point. The strip at y 12 to 28 then falls on the upper half of the bar.
                    RoundRect shine = roundRect(20, 12, 480, 28, 8);
                    gloss.fill(shine, withAlpha(kWhite, 0.3f), gloss.bounds(), 4);
                    out.png("SP_Loading_Progress_Ligth.png", gloss);
                  }});
  jobs.push_back({"home", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("mainscreen_Background.png", screenBackground(rgb(16, 100, 70), rgb(6, 40, 30), kWhite));
                    for (int game = 1; game <= 5; ++game) out.png(numbered("Main_Level_%d.png", game), gameTile(f, game));
                    // glint's steps are laid out for these eight frames, counted from 1.
                    for (int frame = 1; frame <= 8; ++frame) out.png(numbered("Main_Ligth_%d.png", frame), glint(frame));
                    out.png("mainscreen_Sound.png", roundButton(f, 110, kBlue, "\u266A", "Sound"));
                    Canvas muted = roundButton(f, 110, kGrey, "\u266A", "Muted");
                    // The stroke crosses the finished grey button, so it must be drawn after it to
                    // lie over the note.
                    muted.fill(Segment{{34, 22}, {76, 68}, 4}, kRed, muted.bounds());
                    out.png("mainscreen_Sound_off.png", muted);
                    out.png("mainscreen_More.png", roundButton(f, 110, kTeal, "\u2630", "More"));
                    out.png("RateBtn.png", roundButton(f, 110, kOrange, "\u2605", "Rate"));
                    out.png("facebookBtn.png", roundButton(f, 110, rgb(50, 80, 160), "\u2764", "Social"));
                  }});
  jobs.push_back({"wheel", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("DR_btn_spin.png", button(f, 260, 96, kRed, "SPIN"));
                    out.png("DR_btn_spin_again.png", button(f, 260, 96, kOrange, "SPIN AGAIN", "\u25B6"));
                    out.png("DR_wheel.png", wheel(f));
                    out.png("DR_wheel_top.png", wheelRim());
                    // The two phases are a pair of the same size as the rim picture, so all three
                    // line up when placed at one point.
                    out.png("DR_Ligth.png", wheelLights(0));
                    out.png("DR_Ligth_1.png", wheelLights(1));
                    out.png("DR_LC_Arraw.png", pointer());
                    out.png("BTN_back.png", button(f, 100, 76, kBlue, "", "\u25C0"));
                    out.png("DR_LC_popup_Back.png", softGlow(620, 480, withAlpha(rgb(255, 220, 120), 0.6f)));
                    out.png("DR_LC_popup.png", panel(f, 560, 420, "You Won!"));
                    out.png("PA_reward_light.png", rays(240, rgb(255, 240, 150), 12));
                    out.png("DR_LC_btn_claim.png", button(f, 240, 80, kGreen, "Claim"));
                    Canvas magic(130, 130);
                    drawMagic(magic, 65, 65, 50, kPurple);
                    out.png("DR_LC_hint.png", magic);
                    out.png("DR_LC_coin_2.png", coinStack());
                  }});
  jobs.push_back({"help", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("Help_Screen_Bg.png", screenBackground(rgb(30, 40, 80), rgb(12, 16, 36), kTeal));
                    out.png("Help_back_Btn.png", button(f, 96, 64, kBlue, "Back"));
                    for (int tab = 1; tab <= 5; ++tab) {
                      // Each game has two tab pictures: the plain number is the grey one, and the
                      // one ending in _1 is orange.
                      out.png(numbered("Help_Btn_%d.png", tab), button(f, 116, 60, kGrey, kGameNames[size_t(tab)], "", true));
                      out.png(numbered("Help_Btn_%d_1.png", tab), button(f, 116, 60, kOrange, kGameNames[size_t(tab)]));
                      const auto& pages = helpPages()[size_t(tab)];
                      // Pages count from 1 in the file names, which helpPage expects: the last
                      // FreeCell page is Help_Sprite_3_13.png.
                      for (int page = 1; page <= int(pages.size()); ++page) {
                        out.png(numbered("Help_Sprite_%d_%d.png", tab, page), helpPage(f, tab, page));
                      }
                    }
                    // The lambda is called on the spot, so its canvas is drawn and passed to png()
                    // without a name in the job.
                    out.png("Hint_Line.png", [] {
                      Canvas line(560, 6);
                      line.fill(roundRect(0, 0, 560, 6, 3), withAlpha(kGold, 0.8f), line.bounds());
                      return line;
                    }());
                  }});
  jobs.push_back({"rate and settings", [](Output& out) {
                    Fonts& f = out.fonts();
                    Canvas backdrop(kScreenW, kScreenH);
                    backdrop.clear(rgb(6, 8, 20));
                    out.png("RP_BG.png", backdrop);
                    out.png("RP_Rate_Us.png", ratePanel(f));
                    out.png("Rate_Yes_Button.png", button(f, 180, 72, kGreen, "Rate", "\u2605"));
                    out.png("Rate_Close_Button.png", button(f, 180, 72, kGrey, "Later"));
                    out.png("setting_1.png", roundButton(f, 96, kBlue, "\u2699", "Menu"));
                    out.png("setting_2.png", roundButton(f, 96, kTeal, "\u21A9", "Back"));
                    out.png("setting_3.png", roundButton(f, 96, kGreen, "\u266A", "Music"));
                    Canvas off = roundButton(f, 96, kGrey, "\u266A", "Off");
                    // The same red stroke as on the muted home button, with its ends moved to suit
                    // the smaller size of 96.
                    off.fill(Segment{{30, 20}, {66, 60}, 4}, kRed, off.bounds());
                    out.png("Setting_3_off.png", off);
                    out.png("setting_4.png", roundButton(f, 96, kOrange, "\u2197", "Share"));
                  }});
}

}  // namespace resgen
