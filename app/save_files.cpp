#include "app/save_files.h"

#include <sys/stat.h>

#include <charconv>
#include <memory>
#include <span>

#include "app/game_traits.h"
#include "app/index_keys.h"
#include "app/save_codec.h"
#include "app/save_file_cache.h"
#include "engine/files.h"
#include "engine/log.h"

namespace app {

using engine::plist::Dict;
using engine::plist::Entry;
using engine::plist::Value;

// ---- the copy in memory

std::optional<FileStamp> stampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileStamp s;
  s.device = static_cast<unsigned long long>(st.st_dev);
  s.inode = static_cast<unsigned long long>(st.st_ino);
  s.size = static_cast<long long>(st.st_size);
  s.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.changedNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return s;
}

template <class Snapshot>
SaveFileCache<Snapshot>::SaveFileCache(Game game)
    : game_(game), file_("the " + std::string(gameInfo(game).name) + " game", kMaxSaveFileBytes) {}

template <class Snapshot>
std::string SaveFileCache<Snapshot>::path() const {
  return engine::FileUtils::instance().writablePath() + std::string(info().fileName);
}

namespace {

// k of a key "Stap_k" written as the writer writes it; -1 for any other key.
long long snapshotIndex(std::string_view key) {
  constexpr std::string_view prefix = "Stap_";
  if (!key.starts_with(prefix) || key.size() > prefix.size() + 18) return -1;
  std::string_view digits = key.substr(prefix.size());
  long long k = -1;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (ec != std::errc() || end != digits.data() + digits.size() || k < 0) return -1;
  return IndexKey(k, prefix).view() == key ? k : -1;
}

// A piece that reads, told from its text when it has a snapshot's form (read into `scratch`,
// whose lists keep their room), else parsed.
template <class Snapshot>
bool readable(const engine::plist::Piece& piece, Snapshot& scratch) {
  return hasSnapshotForm(piece.text(), scratch) || piece.dict() != nullptr;
}

// Takes the game's snapshot entries as they are read, each into a record when it is one the
// store would write back unchanged. Those the caller replaces are only checked. Of the others
// only the entries that can join a history are held: "Stap_0" up to the first one the game
// dictionary lacks (a history is read from 0 and ends at a gap). Any other stays in the tree as
// read, so no number in a key sizes what is held.
template <class Snapshot>
class SnapshotPieces final : public engine::plist::PieceReader {
 public:
  SnapshotPieces(std::string_view game, size_t replaced) : game_(game), replaced_(replaced) {}

  void expect(std::string_view group, std::span<const std::string_view> keys) override {
    if (group != game_) return;
    // An index at or past the number of pieces cannot have all those before it.
    std::vector<bool> present(keys.size(), false);
    for (std::string_view key : keys) {
      long long k = snapshotIndex(key);
      if (k >= 0 && static_cast<unsigned long long>(k) < present.size()) present[static_cast<size_t>(k)] = true;
    }
    joinable_ = 0;
    while (joinable_ < present.size() && present[joinable_]) ++joinable_;
  }

  bool take(const engine::plist::Piece& piece) override {
    if (piece.group() != game_) return false;
    long long k = snapshotIndex(piece.key());
    if (k < 0) return false;
    // One the caller replaces is only checked: the file must read whole, or it is damaged.
    if (static_cast<unsigned long long>(k) < replaced_) return readable(piece, scratch_);
    if (static_cast<unsigned long long>(k) >= joinable_) return false;  // kept as read
    auto s = std::make_unique<Snapshot>();
    if (!decodeSnapshotText(piece.text(), *s)) {
      const Dict* d = piece.dict();
      if (!d) return false;
      DecodeReport report;
      *s = decodeSnapshot<Snapshot>(*d, &report);
      if (!report.canonical) return false;  // kept as read
    }
    auto i = static_cast<size_t>(k);
    if (held_.size() <= i) held_.resize(i + 1);
    held_[i] = std::move(s);
    return true;
  }
  void restart() override {
    held_.clear();
    joinable_ = 0;
  }

  HeldSnapshots<Snapshot> held_;

 private:
  std::string_view game_;
  size_t replaced_;
  size_t joinable_ = 0;  // "Stap_0" up to this one (not included) are all in the game dictionary
  Snapshot scratch_;     // what a replaced entry is checked into
};

// Takes every snapshot entry of the game without keeping it, once it is known to read: the rest
// of the tree is the game's own values.
template <class Snapshot>
class CheckedPieces final : public engine::plist::PieceReader {
 public:
  explicit CheckedPieces(std::string_view game) : game_(game) {}
  bool take(const engine::plist::Piece& piece) override {
    return piece.group() == game_ && snapshotIndex(piece.key()) >= 0 && readable(piece, scratch_);
  }
  void restart() override {}

 private:
  std::string_view game_;
  Snapshot scratch_;
};

}  // namespace

template <class Snapshot>
const Dict* SaveFileCache<Snapshot>::gameValues() {
  const std::string now = path();
  const std::optional<FileStamp> stamp = stampOf(now);
  if (known_ && now == path_ && stamp == stamp_) return gameDict();
  if (valuesKnown_ && now == path_ && stamp == valuesStamp_) return values_.dict(info().name);
  forget();
  CheckedPieces<Snapshot> pieces(info().name);
  Dict root = readRoot(now, pieces);
  path_ = now;
  if (root.empty() || file_.damaged()) {
    // Nothing was left out: this is what a whole read gives too.
    root_ = std::move(root);
    stamp_ = stamp;
    known_ = true;
    return gameDict();
  }
  values_ = std::move(root);
  valuesStamp_ = stamp;
  valuesKnown_ = true;
  return values_.dict(info().name);
}

template <class Snapshot>
void SaveFileCache<Snapshot>::refresh(size_t replaced) {
  std::string now = path();
  // Taken before the read: should the file change meanwhile, the stamp no longer matches and
  // the next use reads it again.
  std::optional<FileStamp> stamp = stampOf(now);
  if (known_ && now == path_ && stamp == stamp_) return;
  // The old copy goes first, so that it and the new one are never in memory together.
  forget();
  SnapshotPieces<Snapshot> pieces(info().name, replaced);
  root_ = readRoot(now, pieces);
  held_ = std::move(pieces.held_);  // none when the file did not read
  path_ = std::move(now);
  stamp_ = stamp;
  known_ = true;
}

template <class Snapshot>
Dict SaveFileCache<Snapshot>::readRoot(const std::string& path, engine::plist::PieceReader& pieces) {
  std::optional<engine::FileBytes> bytes = file_.read(path);
  if (!bytes) return Dict();
  engine::plist::ReadStatus status = engine::plist::ReadStatus::Ok;
  Dict root = engine::plist::parseInPlace(bytes->data(), bytes->size(), pieces, &status, path);
  if (status != engine::plist::ReadStatus::Ok) file_.markDamaged();
  return root;
}

template <class Snapshot>
bool SaveFileCache<Snapshot>::replace(Dict root) {
  refresh();  // what the file is this run: missing, damaged, unreadable
  held_.clear();
  root_ = std::move(root);
  return write();
}

template <class Snapshot>
void SaveFileCache<Snapshot>::forget() {
  known_ = false;
  stamp_.reset();
  root_.clear();
  held_.clear();
  held_.shrink_to_fit();
  valuesKnown_ = false;
  valuesStamp_.reset();
  values_.clear();
}

template <class Snapshot>
bool SaveFileCache<Snapshot>::remove() {
  refresh();
  if (!file_.writable()) return false;
  bool removed = file_.remove();
  forget();
  return removed;
}

template <class Snapshot>
void SaveFileCache<Snapshot>::newRun() {
  forget();
  file_.reset();
}

template <class Snapshot>
bool SaveFileCache<Snapshot>::write() {
  const std::string target = path();
  if (target != file_.path()) {
    refresh();  // a new folder: learn what the file there is first
    if (target != file_.path()) return false;
  }
  if (!file_.writable()) return false;
  const std::string_view gameName = info().name;
  // The game dictionary's own entries and the held snapshots, merged in key order.
  auto writeGame = [this](engine::plist::StreamWriter& w, const Dict& game) {
    const Entry* next = game.begin();
    const Entry* end = game.end();
    forEachIndexKey(0, static_cast<long long>(held_.size()) - 1, [&](long long k, std::string_view) {
      if (!held_[static_cast<size_t>(k)]) return;
      IndexKey key(k, "Stap_");
      while (next != end && next->key.view() < key.view()) w.entry(*next++);
      if (next != end && next->key.view() == key.view()) ++next;  // the record stands for it
      w.key(key.view());
      encodeSnapshot(w, *held_[static_cast<size_t>(k)]);
    });
    while (next != end) w.entry(*next++);
  };
  bool ok = file_.write([&](const engine::FileUtils::ChunkSink& sink) {
    engine::plist::StreamWriter w(sink);
    w.beginDocument();
    for (const Entry& e : root_) {
      if (e.key == gameName && e.value.isDict()) {
        w.key(e.key);
        w.beginDict();
        writeGame(w, *e.value.asDict());
        w.endDict();
      } else {
        w.entry(e);
      }
    }
    return w.endDocument();
  });
  if (!ok) {
    if (file_.writable()) forget();  // else it stays as it is, and the copy is all there is
    return false;
  }
  path_ = target;
  stamp_ = stampOf(target);
  known_ = stamp_.has_value();
  return true;
}

template <class Snapshot>
SaveFileCache<Snapshot>& saveFileCache() {
  static SaveFileCache<Snapshot> cache(SnapshotGame<Snapshot>::kGame);
  return cache;
}

void forgetSaveFileCaches() {
  for (Game g : kAllGames) {
    withSnapshotType(g, [](auto type) { saveFileCache<typename decltype(type)::type>().newRun(); });
  }
}

template class SaveFileCache<KlondikeUserData>;
template class SaveFileCache<SpiderUserData>;
template class SaveFileCache<FreeCellUserData>;
template class SaveFileCache<PyramidUserData>;
template class SaveFileCache<TripeaksUserData>;
template SaveFileCache<KlondikeUserData>& saveFileCache<KlondikeUserData>();
template SaveFileCache<SpiderUserData>& saveFileCache<SpiderUserData>();
template SaveFileCache<FreeCellUserData>& saveFileCache<FreeCellUserData>();
template SaveFileCache<PyramidUserData>& saveFileCache<PyramidUserData>();
template SaveFileCache<TripeaksUserData>& saveFileCache<TripeaksUserData>();

// ---- game-level values

namespace {

// Runs fn(cache) on the copy of the game's file, brought up to date.
template <class Fn>
decltype(auto) withCache(Game game, Fn&& fn) {
  return withSnapshotType(game, [&](auto type) -> decltype(auto) {
    auto& cache = saveFileCache<typename decltype(type)::type>();
    cache.refresh();
    return fn(cache);
  });
}

}  // namespace

std::string savePath(Game game) {
  return engine::FileUtils::instance().writablePath() + std::string(gameInfo(game).fileName);
}

int readGameInt(Game game, std::string_view key) {
  return withSnapshotType(game, [key](auto type) {
    const Dict* dict = saveFileCache<typename decltype(type)::type>().gameValues();
    return dict ? engine::plist::toInt(dict->text(key)) : 0;
  });
}

int readIsFirstTime(Game game) { return readGameInt(game, "IsFirstTime"); }
int readTotalmoves(Game game) { return readGameInt(game, "Totalmoves"); }
int readTimeCouter(Game game) { return readGameInt(game, "timeCouter"); }
int readLoopMove(Game game) { return readGameInt(game, "LoopMove"); }

bool writeGameString(Game game, std::string_view key, std::string_view text) {
  return withCache(game, [&](auto& cache) {
    cache.root().ensureDict(cache.info().name).set(key, Value::string(text));
    return cache.write();
  });
}

bool writeSaveRoot(Game game, const Dict& root) {
  return withSnapshotType(game, [&](auto type) { return saveFileCache<typename decltype(type)::type>().replace(root); });
}

void logShortRead(const std::string& path, std::string_view key, long long read, long long wanted, const std::string& why) {
  engine::log("%s: the saved game stops after %lld of its %lld positions, as %s %s; play goes on from the last one read",
              path.c_str(), read, wanted, std::string(key).c_str(), why.c_str());
}

Dict readTemplate(Game game) {
  const GameInfo& info = gameInfo(game);
  std::string resource = engine::FileUtils::instance().fullPathForResource(info.fileName);
  if (!resource.empty()) {
    engine::plist::ReadStatus status;
    Dict root = engine::plist::readFile(resource, &status);
    if (status == engine::plist::ReadStatus::Ok && root.dict(info.name)) return root;
  }
  engine::log("the template %s is missing or unreadable; using an empty \"%s\" game instead",
              std::string(info.fileName).c_str(), std::string(info.name).c_str());
  Dict root;
  root.ensureDict(info.name);
  return root;
}

bool removeSaveFile(Game game) {
  return withSnapshotType(game, [](auto type) { return saveFileCache<typename decltype(type)::type>().remove(); });
}

bool copyTemplate(Game game) { return writeSaveRoot(game, readTemplate(game)); }

bool ensureSaveFile(Game game) { return engine::FileUtils::isFileExist(savePath(game)) || copyTemplate(game); }

}  // namespace app
