// The saved-game store: the undo history of the game in `level_int` to and from its save file.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/before_save.h"
#include "app/game_traits.h"
#include "app/globals.h"
#include "app/index_keys.h"
#include "app/save_codec.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/solitaire_app.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/plist_convert.h"

namespace {

using engine::plist::Dict;
using engine::plist::Value;

// Klondike, FreeCell and Pyramid are touched only while a resumable game exists.
bool gateOpen(app::Game game) {
  std::string_view gate = app::gameInfo(game).gateKey;
  return gate.empty() || engine::KeyValueStore::instance().getInt(gate) != 0;
}

Value decimal(int n) { return Value::string(engine::plist::formatInt64(n)); }

template <class Snapshot>
void saveHistory(app::SaveFileCache<Snapshot>& file, app::History<Snapshot>& history) {
  // Every snapshot the file holds below the history's length is replaced: none is decoded.
  file.refresh(history.size());
  engine::log("path = %s", engine::FileUtils::instance().writablePath().c_str());
  Dict* game = file.gameDict();
  if (!game) {
    engine::log("%s holds no \"%s\" game; its history is not saved", file.path().c_str(),
                std::string(file.info().name).c_str());
    return;
  }
  game->set("timeCouter", decimal(timeCouter));
  game->set("LoopMove", decimal(LoopMove));
  WhichMoveStart = history.back().moves;
  game->set("Totalmoves", decimal(WhichMoveStart));

  // Snapshot k of the history replaces entry "Stap_k"; entries past the history stay as they were.
  app::HeldSnapshots<Snapshot>& held = file.held();
  const size_t n = history.size();
  if (held.size() < n) held.resize(n);
  for (size_t k = 0; k < n; ++k) {
    if (held[k]) {
      *held[k] = history[k];  // its lists keep their room
    } else {
      game->erase(app::IndexKey(static_cast<long long>(k), "Stap_").view());
      held[k] = std::make_unique<Snapshot>(history[k]);
    }
  }

  if (file.write()) history.recordSaved();
}

template <class Snapshot>
int loadHistory(app::SaveFileCache<Snapshot>& file, app::History<Snapshot>& history, int n) {
  std::vector<Snapshot> read;
  file.refresh();
  const Dict* game = file.gameDict();
  if (game && n >= 0) {
    const app::HeldSnapshots<Snapshot>& held = file.held();
    // 64-bit: n may be INT_MAX.
    for (long long k = 0; k <= n; ++k) {
      Snapshot s;
      app::IndexKey key(k, "Stap_");
      if (static_cast<size_t>(k) < held.size() && held[static_cast<size_t>(k)]) {
        s = *held[static_cast<size_t>(k)];
      } else {
        const Dict* entry = game->dict(key.view());
        if (!entry) {
          app::logShortRead(file.path(), key.view(), k, static_cast<long long>(n) + 1, "is missing");
          break;
        }
        app::DecodeReport report;
        s = app::decodeSnapshot<Snapshot>(*entry, &report);
        if (!report.complete) {
          app::logShortRead(file.path(), key.view(), k, static_cast<long long>(n) + 1, "is damaged (" + report.fault + ")");
          break;
        }
      }
      // Undo may go back to any snapshot read: each must be a table its game can lay out. A
      // game's own check holds the structural one; a game without one has that alone.
      const std::string fault = app::registeredTableCheck<Snapshot>() ? app::tableFault(s) : app::snapshotFault(s);
      if (!fault.empty()) {
        app::logShortRead(file.path(), key.view(), k, static_cast<long long>(n) + 1, "is damaged (" + fault + ")");
        break;
      }
      read.push_back(std::move(s));
    }
  }
  int count = static_cast<int>(read.size());
  history.load(std::move(read));
  // Every snapshot asked for was read: the history is the one in the file, so it counts as saved
  // (the first ad break after a resume has nothing to save). A short read leaves it unsaved.
  if (count > 0 && static_cast<long long>(count) == static_cast<long long>(n) + 1) history.recordSaved();
  return count;
}

}  // namespace

void SolitaireApp::InsertDataToPlist() {
  std::optional<app::Game> game = app::gameForLevel(level_int);
  if (!game || !gateOpen(*game)) return;
  app::runBeforeSaveHook();
  app::withSnapshotType(*game, [](auto type) {
    using Snapshot = typename decltype(type)::type;
    auto& history = app::SnapshotGame<Snapshot>::history();
    // Nothing to save: the file's clock, undo floor and history stay as they are (a trip to the
    // background from the home screen must not zero a resumable game's counters).
    if (history.empty()) return;
    saveHistory(app::saveFileCache<Snapshot>(), history);
  });
}

int SolitaireApp::DataLoad(int n) {
  std::optional<app::Game> game = app::gameForLevel(level_int);
  if (!game || !gateOpen(*game)) return 0;
  return app::withSnapshotType(*game, [n](auto type) {
    using Snapshot = typename decltype(type)::type;
    return loadHistory(app::saveFileCache<Snapshot>(), app::SnapshotGame<Snapshot>::history(), n);
  });
}
