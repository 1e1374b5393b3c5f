#pragma once

// A game's save file read whole as a tree, for tests that look at what was written. The program
// itself never builds this tree: its store reads the snapshots straight into records.

#include <optional>
#include <utility>

#include "app/games.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "engine/files.h"
#include "engine/plist.h"

namespace testing_support {

// The whole file, snapshots included (missing, damaged or above the store's limit: empty).
inline engine::plist::Dict readSaveRoot(app::Game game) {
  const std::string path = app::savePath(game);
  engine::FileRead r = engine::FileUtils::readFileUpTo(path, app::kMaxSaveFileBytes);
  if (r.outcome != engine::FileRead::Outcome::Read) return engine::plist::Dict();
  return engine::plist::parse(r.data, nullptr, path);
}

// Its game dictionary, none when the file has none.
inline std::optional<engine::plist::Dict> readGameDict(app::Game game) {
  engine::plist::Dict root = readSaveRoot(game);
  engine::plist::Dict* dict = root.dict(app::gameInfo(game).name);
  if (!dict) return std::nullopt;
  return std::move(*dict);
}

}  // namespace testing_support
