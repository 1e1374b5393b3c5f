// Arbitrary bytes as a game's save file (the first byte picks the game). Reading it must never
// crash, leak or read out of bounds; every snapshot it yields must pass the store's checks (for
// Klondike, FreeCell and Pyramid their whole-table checks, registered as the tables register
// them); and what was read must come back unchanged after the store writes it and a new process
// reads it.

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_traits.h"
#include "app/save_codec.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/solitaire_app.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "games/freecell/freecell_rules.h"
#include "games/klondike/klondike_rules.h"
#include "games/pyramid/pyramid_rules.h"

namespace {

std::string folder;

void removeFolder() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void setUp() {
  engine::setLogSink([](std::string_view, std::string_view) {});
  // Memory-backed when the system has it: the target writes a file per input.
  std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/kardovane-fuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  folder = pattern;
  std::atexit(removeFolder);
  engine::FileUtils::instance().setWritablePath(folder);
  auto& store = engine::KeyValueStore::instance();
  store.openInMemory();
  for (app::Game g : app::kAllGames) {
    if (!app::gameInfo(g).gateKey.empty()) store.setInt(app::gameInfo(g).gateKey, 1);
  }
  app::registeredTableCheck<KlondikeUserData>() = &klondike::snapshotProblem;
  app::registeredTableCheck<FreeCellUserData>() = &freecell::snapshotProblem;
  app::registeredTableCheck<PyramidUserData>() = &pyramid::snapshotProblem;
}

// The store's check of a snapshot it reads: the game's own where it has one.
template <class Snapshot>
bool sound(const Snapshot& s) {
  return (app::registeredTableCheck<Snapshot>() ? app::tableFault(s) : app::snapshotFault(s)).empty();
}

// The bytes as the file, plainly written (the target needs no durability).
void putFile(const std::string& path, const uint8_t* data, size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n <= 0) std::abort();
    data += n;
    size -= static_cast<size_t>(n);
  }
  ::close(fd);
}

template <class Snapshot>
void check(app::Game game) {
  auto& history = app::SnapshotGame<Snapshot>::history();
  const int read = SolitaireApp::DataLoad(INT_MAX);
  if (read != static_cast<int>(history.size())) std::abort();
  for (const Snapshot& s : history) {
    if (!sound(s)) std::abort();  // an unsound snapshot joined the history
  }
  for (const char* key : {"IsFirstTime", "Totalmoves", "timeCouter", "LoopMove"}) app::readGameInt(game, key);
  if (read == 0) return;

  const std::vector<Snapshot> before = history.elements();
  SolitaireApp::InsertDataToPlist();
  app::forgetSaveFileCaches();
  history.clear();
  if (SolitaireApp::DataLoad(read - 1) != read || history.elements() != before) std::abort();  // the round trip changed it
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    setUp();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const auto game = static_cast<app::Game>(1 + data[0] % 5);
  level_int = static_cast<int>(game);
  putFile(app::savePath(game), data + 1, size - 1);
  app::forgetSaveFileCaches();
  app::withSnapshotType(game, [game](auto type) { check<typename decltype(type)::type>(game); });
  return 0;
}
