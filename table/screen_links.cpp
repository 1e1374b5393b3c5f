/*
 * Keeps a replaceable factory for each of three destination screens, and wraps a table's own
 * factory in a closure that may read the save first. Setters and creators meet in one shared Link
 * per screen, so a newly set factory takes effect at the next creation. The closure tests the
 * history when the scene is opened, not at registration.
 */
#include "table/screen_links.h"

#include <utility>

#include "app/game_traits.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/solitaire_app.h"
#include "screens/help_screen.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"

namespace table {
namespace {

struct Link {
  app::SceneFactory registered;
  engine::ScenePtr (*real)();
  engine::ScenePtr make() const { return registered ? registered() : real(); }
};

// Built on the first call, so a setter run during another file's static initialisation still finds
// a constructed Link.
Link& loading() {
  static Link link{{}, &Loading_Screen::createScene};
  return link;
}
Link& help() {
  static Link link{{}, &Help_Screen::createScene};
  return link;
}
Link& home() {
  static Link link{{}, &Main_Scrren::createScene};
  return link;
}

}  // namespace

void setLoadingScreenFactory(app::SceneFactory factory) { loading().registered = std::move(factory); }
void setHelpScreenFactory(app::SceneFactory factory) { help().registered = std::move(factory); }
void setHomeScreenFactory(app::SceneFactory factory) { home().registered = std::move(factory); }
engine::ScenePtr createLoadingScreen() { return loading().make(); }
engine::ScenePtr createHelpScreen() { return help().make(); }
engine::ScenePtr createHomeScreen() { return home().make(); }

void registerTable(app::Game game, bool resumes, app::SceneFactory create) {
  const int level = static_cast<int>(game);
  // Captured by value, since the closure outlives this call.
  app::setGameSceneFactory(level, [game, level, resumes, create = std::move(create)] {
    const bool noHistory = app::withSnapshotType(
        game, [](auto type) { return app::SnapshotGame<typename decltype(type)::type>::history().empty(); });
    // Only a file that says a game was dealt holds one to read, as for the home screen's load.
    if (resumes && noHistory && app::readIsFirstTime(game) != 0) {
      // The level goes into the global before the load, whose argument carries only the move
      // count.
      level_int = level;
      SolitaireApp::DataLoad(app::readTotalmoves(game));
    }
    // Comes after the load, so the table's set-up can find the snapshots just read.
    return create();
  });
}

}  // namespace table
