#pragma once

// The image names of the chosen themes: card faces, card backs and table backgrounds. A theme
// index outside 1..10 (a damaged store) is taken as the nearest one.

#include <string>

namespace table {

inline constexpr int kThemeCount = 10;

int themeIndex(int slot);  // Theame_Card[slot], slot 1 faces, 2 backs, 3 backgrounds
std::string faceImage(int suit, int value);  // "Play_Card_%d_%d_%d.png"
std::string backImage();                     // "Back_Img_%d.png"
std::string backgroundImage();               // "Play_bg_%d.png"

}  // namespace table
