#pragma once

// What differs between the five tables in the services they share. Each game defines one
// constant record; everything not listed here is the same for all five.

namespace table {

struct TableTraits {
  int level;                 // `level_int` of the game (1 Klondike .. 5 Tripeaks)
  const char* resumableKey;  // int key set to 1 once a dealt game is resumable; null: the game has none
  int decayPer10Ticks;       // score the clock takes every tenth tick; 0: the table keeps no tick count
  int burstZOffset;          // the star burst goes this far below the z-order it is given
  int popupZ;                // z-order of every popup's dimming layer and panel
};

}  // namespace table
