#pragma once

// The loading screen: between the home screen and a table it opens a game (loading its saved
// history first when there is one); over a table it is the ad break that saves the history when
// the save file is behind, asks for one interstitial and then goes back to the table or home.
// What it does is decided by the scene-flow globals its caller leaves (app/globals.h).

#include <memory>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "screens/loading_art.h"

class Loading_Screen : public engine::Layer {
 public:
  // A new scene holding a new loading screen whose set-up has run. The caller sets the
  // scene-flow globals first: a home-screen game button `level_int`, `LevelScreenTap` (and
  // `DataLoadbool`), then replaces; a table's home request `BackBtnTap`, then replaces; a
  // theme-shop close `IsPageCHange`, a win `WinBool`, `IsPageCHange` and `WhichMoveStart`, then
  // pushes.
  static engine::ScenePtr createScene();
  bool init();

  void ProgressLoading(float dt);
  void Loding_Schadule(float dt);

  const screens::LoadingArt& art() const { return art_; }
  int lastSnapshotMoves() const { return lastSnapshotMoves_; }
  bool adShown() const { return adShown_ != 0; }

 private:
  // What the set-up found to do before the bar fills.
  enum class Work { None, Load, Save };
  Work chooseWork(bool historyEmpty, bool historyChanged);
  void finish();

  std::shared_ptr<engine::KeyListener> keyListener_;
  std::shared_ptr<engine::TouchAllAtOnceListener> touchListener_;
  screens::LoadingArt art_;
  int lastSnapshotMoves_ = 0;
  int adShown_ = 0;
};
