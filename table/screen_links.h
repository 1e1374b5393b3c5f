#pragma once

// The screens a table leaves for: the loading screen (the home request, the theme shop's and the
// win's ad break), the help pages and the home screen (the win popup's button). They are the real
// screens unless whoever wires the program, or a test, registers other factories; an empty
// factory puts the real screen back.

#include <utility>

#include "app/game_traits.h"
#include "app/games.h"
#include "app/scene_registry.h"
#include "engine/scene.h"

namespace table {

void setLoadingScreenFactory(app::SceneFactory factory);
void setHelpScreenFactory(app::SceneFactory factory);
void setHomeScreenFactory(app::SceneFactory factory);
engine::ScenePtr createLoadingScreen();
engine::ScenePtr createHelpScreen();
engine::ScenePtr createHomeScreen();

// Registers a game's table as the scene opened for its level. A table that resumes, opened with
// no history in memory (the program starting on the table, with no loading screen before it),
// first reads the saved game as the loading screen does, so that a resumable game resumes; a
// file that holds no dealt game ("IsFirstTime" 0, a template) is not read.
void registerTable(app::Game game, bool resumes, app::SceneFactory create);
// The same, with the game's whole-table check: every snapshot read from its save file must
// pass it to join the history (the history ends before the first that fails).
template <class Snapshot>
void registerTable(bool resumes, app::SceneFactory create, app::TableCheck<Snapshot> check) {
  app::registeredTableCheck<Snapshot>() = check;
  registerTable(app::SnapshotGame<Snapshot>::kGame, resumes, std::move(create));
}

}  // namespace table
