#pragma once

// The application object the engine drives. Before launching it, the host sets the engine up:
// the writable folder and the resource folder (engine::FileUtils), the key-value store opened in
// the writable folder (engine::KeyValueStore::openInWritableFolder), and the window's size in
// pixels on the director's view (engine::View::setFrameSize), which the launch fits the design
// space to. The first scene comes from the scene registry (app/scene_registry.h).

#include "engine/application.h"

class SolitaireApp : public engine::Application {
 public:
  SolitaireApp() = default;
  ~SolitaireApp() override;

  // Fits the design space to the window, writes the first-launch defaults, puts the save-file
  // templates in place, settles the reward-video and spin cool-downs, applies the music and sound
  // switches, loads the economy and settings and runs the first scene. Never fails.
  bool applicationDidFinishLaunching() override;
  // Stops the frame loop, mutes, and saves the history of the game in `level_int` unless the
  // loading screen is at work or a win is pending.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  engine::SurfaceAttributes surfaceAttributes() const override;

  // The music and sound switches: stored under "isMusicOn" / "isSoundOn" at once.
  static void setMusicStatus(float on);
  static void setSoundStatus(float on);

  // The saved-game store. InsertDataToPlist writes the undo history of the game in `level_int`
  // (with "timeCouter", "LoopMove" and "Totalmoves") into its save file; Klondike, FreeCell and
  // Pyramid only while their resumable flag is set. An empty history writes nothing at all.
  static void InsertDataToPlist();
  // Replaces that game's history by the snapshots 0..n of its save file (a gated game whose
  // flag is 0 keeps its history untouched). Reading stops at the first snapshot that is missing
  // or damaged; the result is the number of snapshots read, which may be fewer than n + 1.
  static int DataLoad(int n);
};

// The native entry: logs under the platform tag "main" and makes the one application object,
// kept for the life of the process (one made earlier is destroyed first).
void appNativeInit();
