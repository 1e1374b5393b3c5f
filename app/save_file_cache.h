#pragma once

// A game's save file as the store keeps it between calls. A long game's file runs to many
// megabytes, and parsing it again for every save would cost far more than writing it, so the
// content read (or last written) stays in memory for as long as the file on disk is the one it
// came from: same device, inode, size and change times. Any other writer (a rename over it, a
// removal, an edit) makes the next use read the file afresh.
//
// The copy is the file's tree, except that the snapshot entries "Stap_k" of the game are held
// as records whenever writing the record gives exactly the dictionary that was read (the
// store's own entries always do). They are read straight from the file's text into records,
// one at a time, so no tree of them is ever built; records take a small part of the memory of
// their dictionaries, and are written straight from memory to the file.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/games.h"
#include "engine/files.h"
#include "engine/plist.h"

namespace app {

// Identity of a file's current content on disk.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = 0;
  long long modifiedNs = 0, changedNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> stampOf(const std::string& path);

// A larger save file is not read: it is treated as a damaged one. A Spider save grows by some
// 60 KB a move, so this is a game of thousands of moves.
inline constexpr uint64_t kMaxSaveFileBytes = 256ull * 1024 * 1024;

// The snapshots held as records, at their index; an empty slot costs a pointer.
template <class Snapshot>
using HeldSnapshots = std::vector<std::unique_ptr<Snapshot>>;

template <class Snapshot>
class SaveFileCache {
 public:
  explicit SaveFileCache(Game game);

  const GameInfo& info() const { return gameInfo(game_); }
  // The file in the writable folder as it is set now.
  std::string path() const;

  // Makes the copy match the file: reads it when it is not the content known here (a missing
  // file reads as an empty root; a damaged, oversized or unreadable one too, with a log line).
  // A caller about to replace snapshots 0..replaced-1 has them checked but not decoded: their
  // slots stay empty and their entries are not in the tree.
  void refresh(size_t replaced = 0);
  engine::plist::Dict& root() { return root_; }
  // The game dictionary's own values (its snapshots left out), for a reader of one of them: the
  // copy's when it matches the file, else read from the file without decoding a snapshot (each
  // is only checked, so the file reads as damaged exactly when a whole read finds it so), and
  // kept while the file stays the one it was read from. Null when the file has no game.
  const engine::plist::Dict* gameValues();
  // The game dictionary without the held snapshots; null when the file has none.
  engine::plist::Dict* gameDict() { return root_.dict(info().name); }
  // The game dictionary's "Stap_k" held as records, at index k; an empty slot is in the tree
  // (or not in the file). Only "Stap_0" up to the file's first gap are ever held.
  HeldSnapshots<Snapshot>& held() { return held_; }

  // Writes the copy over the file atomically. A failure is logged, leaves the old file whole
  // and makes the copy forgotten, so the next use reads the file again. A file this run may not
  // write (it could not be read, or a damaged one could not be kept aside) is left as it is,
  // and the copy stays: the game goes on from memory.
  bool write();
  // Replaces the file's content with this tree (the copy becomes it), as write() does.
  bool replace(engine::plist::Dict root);
  // Removes the file (a win or a restart), unless this run may not write it; a damaged file is
  // kept aside first. The copy is forgotten.
  bool remove();
  void forget();
  // Forgets the copy and all that was found out about the file, as a new process would.
  void newRun();

 private:
  // The tree in the file, through the guard that remembers what the file turned out to be,
  // with the game's snapshots taken by `pieces` as it is read.
  engine::plist::Dict readRoot(const std::string& path, engine::plist::PieceReader& pieces);

  Game game_;
  engine::GuardedFile file_;
  bool known_ = false;
  std::string path_;
  std::optional<FileStamp> stamp_;  // none: there was no file
  engine::plist::Dict root_;
  HeldSnapshots<Snapshot> held_;
  // What gameValues() read, while the copy above is not the file's.
  bool valuesKnown_ = false;
  std::optional<FileStamp> valuesStamp_;
  engine::plist::Dict values_;
};

// The one copy of each game's save file.
template <class Snapshot>
SaveFileCache<Snapshot>& saveFileCache();

// Forgets every copy, as a new process would start (tests and benchmarks).
void forgetSaveFileCaches();

}  // namespace app
