// The common look of the stand-in interface art: buttons, panels, badges and soft shapes.
#pragma once

#include <string>

#include "tools/resources/canvas.h"
#include "tools/resources/text.h"

namespace resgen {

namespace palette {
inline const Color kGold = {0.98f, 0.80f, 0.25f, 1};
inline const Color kPanel = {0.10f, 0.16f, 0.32f, 1};
inline const Color kPanelEdge = {0.93f, 0.74f, 0.28f, 1};
inline const Color kGreen = {0.20f, 0.66f, 0.30f, 1};
inline const Color kBlue = {0.16f, 0.45f, 0.85f, 1};
inline const Color kOrange = {0.95f, 0.52f, 0.14f, 1};
inline const Color kRed = {0.86f, 0.18f, 0.18f, 1};
inline const Color kPurple = {0.55f, 0.28f, 0.80f, 1};
inline const Color kTeal = {0.10f, 0.60f, 0.62f, 1};
inline const Color kGrey = {0.45f, 0.48f, 0.52f, 1};
inline const Color kWhite = {1, 1, 1, 1};
inline const Color kBlack = {0, 0, 0, 1};
inline const Color kCardRed = {0.80f, 0.07f, 0.10f, 1};
inline const Color kCardBlack = {0.08f, 0.08f, 0.10f, 1};
}  // namespace palette

// A glossy rounded button filling the canvas, with a label (and an optional symbol above it).
Canvas button(Fonts& fonts, int w, int h, Color base, const std::string& label, const std::string& symbol = "",
              bool pressed = false);
// A round button with a symbol and a small caption underneath.
Canvas roundButton(Fonts& fonts, int size, Color base, const std::string& symbol, const std::string& caption);
// A framed panel with its title in a band at the top.
Canvas panel(Fonts& fonts, int w, int h, const std::string& title, Color body = palette::kPanel);
// A coin: gold disc with a rim and a star.
void drawCoin(Canvas& canvas, float cx, float cy, float r);
// A magic star with sparkles.
void drawMagic(Canvas& canvas, float cx, float cy, float r, Color color);
// The red close button.
Canvas closeButton(int size);
// A soft radial glow, brightest at the centre.
Canvas softGlow(int w, int h, Color color);
// Light rays turning around the centre.
Canvas rays(int size, Color color, int count);

}  // namespace resgen
