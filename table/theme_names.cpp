/*
 * Builds image names from the chosen theme numbers, read afresh from the globals at each call.
 */
#include "table/theme_names.h"

#include <algorithm>
#include <cstdio>

#include "app/globals.h"

namespace table {

// Clamps only the returned value, not the global: a stored 0 gives 1 and 14 gives 10. The slot
// itself is not checked.
int themeIndex(int slot) { return std::clamp(Theame_Card[slot], 1, kThemeCount); }

std::string faceImage(int suit, int value) {
  char name[48];
  std::snprintf(name, sizeof name, "Play_Card_%d_%d_%d.png", themeIndex(1), suit, value);
  return name;
}

std::string backImage() {
  char name[32];
  std::snprintf(name, sizeof name, "Back_Img_%d.png", themeIndex(2));
  return name;
}

std::string backgroundImage() {
  char name[32];
  std::snprintf(name, sizeof name, "Play_bg_%d.png", themeIndex(3));
  return name;
}

}  // namespace table
