#pragma once

// What differs between the five tables in the services and popups they share. Each game defines
// one constant record; everything not listed here is the same for all five. The game's save file,
// its template and its undo history follow from `level` (app/games.h, app/game_traits.h).

namespace table {

struct TableTraits {
  int level;                 // `level_int` of the game (1 Klondike .. 5 Tripeaks)
  const char* resumableKey;  // int key set to 1 once a dealt game is resumable; null: the game has none
  int decayPer10Ticks;       // score the clock takes every tenth tick; 0: the table keeps no tick count
  int burstZOffset;          // the star burst goes this far below the z-order it is given
  int popupZ;                // z-order of every popup's dimming layer and panel, the theme shop's too

  // The deal mode: the global and its key ("KlondikePlay"), set to 2 by the new-game popup's
  // rank-grouped deal and to `winDealMode` by the win popup's button.
  int* dealMode = nullptr;
  const char* dealModeKey = nullptr;
  int winDealMode = 1;
  // The high score: the global and its key ("KlondikeHighScore").
  int* highScore = nullptr;
  const char* highScoreKey = nullptr;

  float themeScaleIn = 0.2f;  // seconds the theme shop's panel takes to scale in
  const char* newGameButton1Image = "Rendom_Btn_1.png";
  // The no-move popup offers the game's magic power as its first button (and says so).
  bool noMoveMagic = false;
  // The win popup runs the restart chain at once and arms the back key, instead of 0.5 s later.
  bool winRestartsAtOnce = false;
};

}  // namespace table
