// The game tables' own art: HUD panels and buttons, table marks, banners and every table popup.
// Each size is chosen for the position the tables give the image and for its hit area.
#include <cmath>

#include "tools/resources/generator.h"
#include "tools/resources/ui_kit.h"

namespace resgen {

namespace {
using namespace palette;

// HUD value panels: the title in a band at the top; the table puts its value label about 20 units
// above the panel's bottom edge, so the lower part stays clear.
Canvas hudPanel(Fonts& fonts, const std::string& title, Color accent) {
  // The body stops 3 units short of the 200 x 64 canvas on each side, which leaves the 3-unit
  // outline room. Move an edge outwards and the outline risks being cut off.
  Canvas c(200, 64);
  RoundRect body = roundRect(3, 3, 197, 61, 16);
  c.fill(body, withAlpha(kBlack, 0.45f), c.bounds());
  c.fill(stroke(body, 3), accent, c.bounds());
  // The title band covers y 3 to 23, so the panel from 23 to 61 stays empty. A value label 20
  // units above the bottom edge lands at y 44, close to the middle of that space.
  RoundRect band = roundRect(40, 3, 160, 23, 8);
  c.fill(band, accent, c.bounds());
  TextStyle style{Face::SansBold, 15, kWhite};
  // The title is centred in the 120-unit band and may take 112, keeping 4 units free at either
  // end. drawText renders a longer title again at a smaller size instead of letting it run over.
  drawText(c, fonts, title, style, 100, 13, 112);
  return c;
}

// A wide horizontal banner with a message, for the error slides.
Canvas banner(Fonts& fonts, int w, int h, const std::string& line1, const std::string& line2) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  RoundRect body = roundRect(4, 4, fw - 4, fh - 4, 20);
  // This shadow is the body moved down by 3 and has to be painted first, so that the body leaves
  // just its lower edge showing. The body ends at fh - 4, so the shadow ends at fh - 1, still on
  // the canvas.
  c.fill(RoundRect{body.cx, body.cy + 3, body.halfW, body.halfH, body.radius}, withAlpha(kBlack, 0.4f), c.bounds(),
         3);
  c.fillWith(body, VerticalGradient{lighter(kRed, 0.15f), darker(kRed, 0.3f), 4, fh - 4}, c.bounds());
  c.fill(stroke(body, 4), kWhite, c.bounds());
  TextStyle style{Face::SansBold, 28, kWhite, 2, darker(kRed, 0.6f)};
  drawText(c, fonts, line1, style, fw / 2, fh * 0.34f, fw - 40);
  // The second line keeps the face, colour and outline and changes the size alone. Either line
  // shrinks on its own when it is wider than fw - 40, so a long one does not affect the other.
  style.size = 22;
  drawText(c, fonts, line2, style, fw / 2, fh * 0.70f, fw - 40);
  return c;
}

// Draws outlined text centred on (cx, cy). `size` is an upper limit: text wider than `maxW` is
// rendered again at a proportionally smaller size, down to 6. Centring uses the trimmed ink, so
// short strings such as "+1" sit by their visible shape and not by a baseline.
void caption(Canvas& c, Fonts& fonts, const std::string& text, float cx, float cy, int size, float maxW,
             Color color = kWhite) {
  TextStyle style{Face::SansBold, size, color, 2, darker(kPanel, 0.5f)};
  drawText(c, fonts, text, style, cx, cy, maxW);
}

// `kind` must be 1, 2 or 3, since it indexes both string arrays without a check. Slot 0 is a
// filler that lets the kind equal the number in the image's file name. Kinds 1 and 2 show a reward
// and its amount; the remaining one shows the wheel.
Canvas watchPopup(Fonts& fonts, int kind) {
  // 560 x 420: the watch button sits at 113 units below the centre, the close button on the corner.
  static const char* kTitles[] = {"", "Free Coins", "Free Magic", "Spin Again"};
  static const char* kLines[] = {"", "Watch a video to earn 20 coins", "Watch a video to earn 1 magic",
                                 "Watch a video for one more spin"};
  Canvas c = panel(fonts, 560, 420, kTitles[kind]);
  if (kind == 1) {
    drawCoin(c, 230, 150, 46);
    caption(c, fonts, "+20", 340, 150, 52, 140, kGold);
  } else if (kind == 2) {
    drawMagic(c, 230, 150, 50, kPurple);
    caption(c, fonts, "+1", 340, 150, 52, 140, kGold);
  } else {
    // Eight sectors of 45 degrees close the full circle. The even count keeps the two colours
    // alternating across the seam as well: sector 7 is blue and meets sector 0, which is orange.
    // The gold rim comes last, over the sectors' outer edges.
    Circle wheel{280, 150, 56};
    for (int k = 0; k < 8; ++k) {
      c.fill(sector(280, 150, 56, float(k) * 45, float(k + 1) * 45), k % 2 ? kBlue : kOrange, wheel.box().grown(2));
    }
    c.fill(stroke(wheel, 5), kGold, wheel.box().grown(4));
  }
  // The watch button's centre is at y 210 + 113 = 323. At its own height of 84 it starts at 281,
  // so a line centred at 240 stays clear above it.
  caption(c, fonts, kLines[kind], 280, 240, 26, 480);
  return c;
}

Canvas winPanel(Fonts& fonts) {
  // 580 x 700 around (320, 568): the score rows sit in its lower two thirds, a trophy above them.
  Canvas c = panel(fonts, 580, 700, "You Win!");
  float cx = 290, cy = 170;
  // The points run clockwise from the top left and mirror each other about cx: a bowl 120 wide, a
  // stem 24 wide and a foot 80 wide. They must stay in outline order, or the edges would cross.
  // With cy at 170 the cup spans y 100 to 250.
  Polygon cup({{cx - 60, cy - 70}, {cx + 60, cy - 70}, {cx + 44, cy + 10}, {cx + 12, cy + 30}, {cx + 12, cy + 60},
               {cx + 40, cy + 80}, {cx - 40, cy + 80}, {cx - 12, cy + 60}, {cx - 12, cy + 30}, {cx - 44, cy + 10}});
  // The handles are whole rings painted before the cup, which then hides their inner parts. At the
  // rings' height the cup's side is about 52 from cx, while a ring reaches from 38 to 86, so the
  // outer part remains as a handle.
  c.fill(stroke(Circle{cx - 62, cy - 30, 24}, 8), darker(kGold, 0.1f), c.bounds());
  c.fill(stroke(Circle{cx + 62, cy - 30, 24}, 8), darker(kGold, 0.1f), c.bounds());
  c.fillWith(cup, VerticalGradient{lighter(kGold, 0.4f), darker(kGold, 0.3f), cy - 70, cy + 80}, cup.box());
  c.fill(stroke(cup, 3), darker(kGold, 0.5f), cup.box().grown(3));
  // The star goes on last, over the gradient. Centred at y 145 with a radius of 26, it stays
  // inside the bowl, which runs from y 100 to 180.
  c.fill(star(cx, cy - 25, 26, 11, 5), kWhite, c.bounds());
  return c;
}

Canvas magicBar() {
  // 500 x 120; the table writes the amount at (173, 58) and a note at (400, 20) from the bottom-left,
  // and puts the offer button at about (405, 68): the left part holds the magic picture.
  Canvas c(500, 120);
  RoundRect body = roundRect(3, 3, 497, 117, 22);
  c.fillWith(body, VerticalGradient{rgb(70, 50, 130), rgb(35, 25, 70), 3, 117}, c.bounds());
  c.fill(stroke(body, 3), kPanelEdge, c.bounds());
  drawMagic(c, 70, 60, 36, kPurple);
  return c;
}

// A thin gold line that fades towards both ends. The longer side sets the direction, and a square
// would count as vertical.
Canvas lineImage(int w, int h) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  bool horizontal = w > h;
  // A radius of half the shorter side makes the ends fully round.
  RoundRect line = roundRect(0, 0, fw, fh, std::min(fw, fh) / 2);
  // t is 0 in the middle and 1 at either end, measured along the length alone, so the line is even
  // across its width. For a height of 80, y 40 gives alpha 1, y 60 gives t 0.5 and alpha 0.75, and
  // y 80 gives 0.
  auto paint = [=](float x, float y) {
    float t = horizontal ? std::fabs(x / fw - 0.5f) * 2 : std::fabs(y / fh - 0.5f) * 2;
    return withAlpha(kGold, 1.0f - t * t);
  };
  c.fillWith(line, paint, c.bounds());
  return c;
}

Canvas highScoreBadge(Fonts& fonts) {
  Canvas c(170, 60);
  // The notches reach in to x 14 and x 156, leaving 142 units between them at text height. The 130
  // allowed for the text therefore keeps 6 units from either notch.
  Polygon ribbon({{0, 8}, {170, 8}, {156, 30}, {170, 52}, {0, 52}, {14, 30}});
  c.fillWith(ribbon, VerticalGradient{lighter(kRed, 0.2f), darker(kRed, 0.3f), 8, 52}, c.bounds());
  c.fill(stroke(ribbon, 2), kGold, c.bounds());
  TextStyle style{Face::SansBold, 17, kWhite, 1, darker(kRed, 0.6f)};
  drawText(c, fonts, "NEW HIGH SCORE", style, 85, 30, 130);
  return c;
}

Canvas coinPanel() {
  // 260 x 70: a coin at the left; the balance label sits at x 130, the middle. The panel only shows
  // the balance, so it carries no sign that would look like a button.
  Canvas c(260, 70);
  // The body is 58 high, so the radius of 29 turns its ends into half circles. Change the height
  // and the radius must follow to keep that shape.
  RoundRect body = roundRect(3, 6, 257, 64, 29);
  c.fill(body, withAlpha(kBlack, 0.55f), c.bounds());
  c.fill(stroke(body, 3), kGold, c.bounds());
  drawCoin(c, 36, 35, 27);
  return c;
}

Canvas priceBadge() {
  // 100 x 36, hung at the bottom of a locked shop icon; the price label sits at x 70.
  Canvas c(100, 36);
  RoundRect body = roundRect(2, 2, 98, 34, 16);
  c.fill(body, rgb(30, 30, 40), c.bounds());
  c.fill(stroke(body, 2), kGold, c.bounds());
  drawCoin(c, 20, 18, 13);
  return c;
}

// Both states share one size and label, so swapping the pictures moves nothing. The selected tab
// differs by its orange colour and a white bar, centred on x 90 near the bottom and painted over
// the button.
Canvas themeTab(Fonts& fonts, const std::string& label, bool selected) {
  Canvas c = button(fonts, 180, 64, selected ? kOrange : kGrey, label, "", !selected);
  if (selected) c.fill(Segment{{40, 58}, {140, 58}, 2.5f}, kWhite, c.bounds());
  return c;
}

}  // namespace

// Adds the jobs without drawing anything: the pictures are made when a job's function is called
// with an Output. The functions capture nothing and take their fonts from that Output, so no job
// relies on another having run first.
void addTableJobs(std::vector<Job>& jobs) {
  jobs.push_back({"hud", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("Score_Penal.png", hudPanel(f, "SCORE", kBlue));
                    out.png("Time_Penal.png", hudPanel(f, "TIME", kTeal));
                    out.png("move_Penal.png", hudPanel(f, "MOVES", kPurple));
                    // Bottom bar, 102 units apart: home, help, theme shop, new game, hint, undo.
                    out.png("Setting_Btn_1.png", roundButton(f, 92, kBlue, "\u2302", "Home"));
                    // At 92 units wide and 102 apart, neighbours have 10 units between them, and
                    // the row of six takes 5 * 102 + 92 = 602 of the 640-unit screen width.
                    out.png("Setting_Btn_2.png", roundButton(f, 92, kTeal, "?", "Help"));
                    out.png("Setting_Btn_3.png", roundButton(f, 92, kPurple, "\u273F", "Theme"));
                    out.png("Setting_Btn_4.png", roundButton(f, 92, kGreen, "\u271A", "New"));
                    out.png("Setting_Btn_5.png", roundButton(f, 92, kOrange, "\u2600", "Hint"));
                    out.png("Setting_Btn_6.png", roundButton(f, 92, kRed, "\u21B6", "Undo"));
                    // The glyph is left empty because the magic picture is drawn in its place, 10
                    // units above the button's middle.
                    Canvas magic = roundButton(f, 96, kPurple, "", "Magic");
                    drawMagic(magic, 48, 38, 24, kGold);
                    out.png("magicBtn.png", magic);
                    // A circle of radius 21 in a 48-unit square leaves 3 units around it for the
                    // white outline.
                    Canvas badge(48, 48);
                    badge.fill(Circle{24, 24, 21}, kRed, badge.bounds());
                    badge.fill(stroke(Circle{24, 24, 21}, 3), kWhite, badge.bounds());
                    out.png("MN_red1.png", badge);
                    out.png("AutoBtn.png", button(f, 180, 70, kGreen, "Auto", "\u25B6"));
                    Canvas effect(120, 120);
                    drawMagic(effect, 60, 60, 44, kGold);
                    out.png("magicActive.png", effect);
                  }});
  jobs.push_back({"table marks", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("DrawBtn.png", button(f, 160, 70, kBlue, "Draw"));
                    // The glow is 30 units larger than the 160 x 70 draw button in both
                    // directions, so 15 units show on every side when the two share a centre.
                    out.png("BtnGlow.png", softGlow(190, 100, withAlpha(rgb(255, 240, 120), 0.9f)));
                    Canvas arrow(90, 44);
                    Polygon shape = arrowRight(4, 4, 86, 40);
                    arrow.fill(shape, withAlpha(kWhite, 0.85f), arrow.bounds());
                    arrow.fill(stroke(shape, 2), withAlpha(kBlack, 0.4f), arrow.bounds());
                    out.png("Arrow.png", arrow);
                    Canvas clear(300, 80);
                    // The caption's limit of 260 leaves 14 units at either end of this 288-unit
                    // plate, whose radius is half its height.
                    RoundRect plate = roundRect(6, 10, 294, 70, 30);
                    clear.fill(plate, withAlpha(kPurple, 0.85f), clear.bounds());
                    clear.fill(stroke(plate, 3), kGold, clear.bounds());
                    caption(clear, f, "Row Clear!", 150, 40, 40, 260, kGold);
                    out.png("RowClear.png", clear);
                    out.png("ErrorSpider.png", banner(f, 560, 110, "Cannot deal now", "Fill every empty column first"));
                    out.png("ErrorFreeCell.png",
                            banner(f, 560, 110, "Too many cards", "Not enough free cells and columns"));
                  }});
  jobs.push_back({"new game and no-move popups", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("Rendom_Btn_popup.png", panel(f, 540, 600, "New Game"));
                    out.png("Rendom_Btn_1.png", button(f, 400, 110, kGreen, "New Deal", "\u271A"));
                    // Same size and caption as the picture before it; the colour and the glyph
                    // tell the two apart.
                    out.png("Rendom_Btn_1_1.png", button(f, 400, 110, kTeal, "New Deal", "\u2756"));
                    out.png("Rendom_Btn_2.png", button(f, 400, 110, kBlue, "Deal by Rank", "\u2261"));
                    out.png("Rendom_Btn_3.png", button(f, 400, 110, kOrange, "Replay Deal", "\u21BB"));
                    out.png("NoHintpopup.png", panel(f, 460, 540, "No Moves"));
                    out.png("NoHintBtn_1.png", button(f, 300, 80, kPurple, "Use Magic", "\u2726"));
                    out.png("NoHintBtn_2.png", button(f, 300, 80, kGreen, "New Deal", "\u271A"));
                    out.png("NoHintBtn_3.png", button(f, 300, 80, kOrange, "Replay", "\u21BB"));
                    out.png("TCloseBtn.png", closeButton(64));
                  }});
  jobs.push_back({"theme shop and video popup", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("Themespopup.png", panel(f, 600, 640, "Themes"));
                    // Slot 0 is a filler, so k picks the label and the file number together: k = 2
                    // writes Theme_Btn_2.png and, for the selected state, Theme_Btn_2_1.png, both
                    // labelled "Backs".
                    static const char* kTabs[] = {"", "Faces", "Backs", "Tables"};
                    for (int k = 1; k <= 3; ++k) {
                      out.png(numbered("Theme_Btn_%d.png", k), themeTab(f, kTabs[k], false));
                      out.png(numbered("Theme_Btn_%d_1.png", k), themeTab(f, kTabs[k], true));
                    }
                    out.png("Coin_panel.png", coinPanel());
                    out.png("Card_Coin_poup.png", priceBadge());
                    // The loop stays within the kinds that watchPopup has strings for.
                    for (int kind = 1; kind <= 3; ++kind) out.png(numbered("Watch_Popup_%d.png", kind), watchPopup(f, kind));
                    out.png("Watch_Now_Btn.png", button(f, 260, 84, kGreen, "Watch", "\u25B6"));
                  }});
  jobs.push_back({"win and magic popups", [](Output& out) {
                    Fonts& f = out.fonts();
                    out.png("Congratulation_Popup_Ligth.png", rays(600, rgb(255, 230, 120), 16));
                    out.png("Congratulation_Popup.png", winPanel(f));
                    out.png("New_high_Score_Sptire.png", highScoreBadge(f));
                    out.png("linesmall.png", lineImage(4, 80));
                    out.png("lineBig.png", lineImage(360, 4));
                    Canvas coin(56, 56);
                    drawCoin(coin, 28, 27, 25);
                    out.png("CoinSprite.png", coin);
                    out.png("Win_Btn.png", button(f, 260, 90, kGreen, "Home", "\u2302"));
                    out.png("MagicPenalpopup.png", panel(f, 560, 440, "Get Magic"));
                    // The bar is 500 wide, so centred in the 560-unit popup it leaves 30 units at
                    // either side.
                    out.png("MagicBtnbar.png", magicBar());
                    // Centred on the bar's offer position, (405, 68) from the bottom-left, a 140 x
                    // 64 button spans x 335 to 475 and y 36 to 100. That keeps it inside the bar
                    // and above the note at height 20.
                    out.png("MagicBarBtn_1.png", button(f, 140, 64, kGreen, "Claim"));
                    out.png("MagicBarBtn_2.png", button(f, 140, 64, kOrange, "Watch", "\u25B6"));
                  }});
}

}  // namespace resgen
