#pragma once

// The loading screen: between the home screen and a table it opens a game (loading its saved
// history first when there is one); over a table it is the ad break that saves the history when
// the save file is behind, asks for one interstitial and then goes back to the table or home.
// What it does is decided by the scene-flow globals its caller leaves (app/globals.h).

#include "engine/layer.h"
#include "engine/scene.h"

class Loading_Screen : public engine::Layer {
 public:
  // A new scene holding a new loading screen whose set-up has run. The caller sets the
  // scene-flow globals first: a home-screen game button `level_int`, `LevelScreenTap` (and
  // `DataLoadbool`), then replaces; a table's home request `BackBtnTap`, then replaces; a
  // theme-shop close `IsPageCHange`, a win `WinBool`, `IsPageCHange` and `WhichMoveStart`, then
  // pushes.
  static engine::ScenePtr createScene();
};
