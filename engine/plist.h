#pragma once

// XML property lists: the save files, their templates, particle descriptions and the settings
// store. Reading is lenient (a damaged file is an empty dictionary, never a crash); writing
// replaces the file atomically.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/plist_convert.h"
#include "engine/plist_stream_reader.h"
#include "engine/plist_value.h"
#include "engine/plist_writer_parts.h"

namespace engine::plist {

enum class ReadStatus {
  Ok,
  Missing,    // no such file (or it could not be opened)
  Malformed,  // empty, truncated, not XML, not a property list, no root dictionary, too deep
};

// Containers nested deeper than this make the whole file unreadable (read as empty).
inline constexpr int kMaxNesting = 64;

// Parses a property list held in memory. `name` only labels the log line. Anything but a
// well-formed list with a root dictionary reads as an empty dictionary, with one log line.
// Only the predefined entities and numeric character references are decoded; a DOCTYPE and its
// entity declarations are skipped. Of duplicate keys the last wins.
Dict parse(std::string_view xml, ReadStatus* status = nullptr, std::string_view name = "memory");

// Reads a property-list file, as parse() does; a missing file also reads as empty with a log line.
Dict readFile(const std::string& path, ReadStatus* status = nullptr);

// ---- reading a large property list a piece at a time
//
// The dictionaries that stand two levels below the root (a value inside one of the root's
// dictionaries: the snapshots of a save file) are the pieces of a file. parse() with a
// PieceReader offers each piece to it before the piece joins the tree; the reader may keep it in
// a form of its own (it is then left out of the tree) and so build no tree of the large part of
// the file. The result, the status and every reading rule are those of parse(): of duplicate
// keys only the last is offered, a damaged file reads as empty.
//
// A UTF-8 file in the writer's own layout is cut into its pieces, and each piece is parsed only
// when its reader asks for its dictionary; any other file is parsed whole and offered the same way.

// Pieces stand at this depth: their key is written with two tabs.
inline constexpr size_t kPieceDepth = 2;

class Piece {
 public:
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;

  // The root key above it and its own key ("Klondike", "Stap_3").
  std::string_view group() const noexcept { return group_; }
  std::string_view key() const noexcept { return key_; }
  // Its text from "<dict>" to its "</dict>" as it stands in the file, for a StreamReader at
  // kPieceDepth; empty when the file was not cut (then use dict()).
  std::string_view text() const noexcept { return text_; }
  // The piece read the lenient way, as it would stand in the tree; null when it cannot be read
  // (a reader that meets null must not keep the piece).
  const Dict* dict() const;

 private:
  friend struct PieceAccess;
  Piece() = default;

  std::string_view group_, key_, text_;
  const void* node_ = nullptr;  // the parsed element, when the file was parsed whole
  mutable std::optional<Dict> dict_;
  mutable bool unreadable_ = false;
};

class PieceReader {
 public:
  virtual ~PieceReader() = default;
  // True when the reader keeps the piece itself. It may keep only a piece it has read whole:
  // through dict(), or through a StreamReader over text() that finished.
  virtual bool take(const Piece& piece) = 0;
  // Before the pieces of one of the root's dictionaries are offered: the keys of all of them (its
  // entries whose values are dictionaries, each key once), in byte order. A reader can tell from
  // them which pieces belong together before the first one comes.
  virtual void expect(std::string_view group, std::span<const std::string_view> keys) {
    (void)group;
    (void)keys;
  }
  // Every piece taken so far is void: the file is being read again from its start.
  virtual void restart() = 0;
};

Dict parse(std::string_view xml, PieceReader& pieces, ReadStatus* status = nullptr, std::string_view name = "memory");
// The same, parsed where it stands: the text is changed (no copy of a large file is made).
Dict parseInPlace(char* xml, size_t size, PieceReader& pieces, ReadStatus* status = nullptr,
                  std::string_view name = "memory");

// The parse options of the reader, for a benchmark that compares with a bare parse.
unsigned parseOptions() noexcept;

// The text of a property list with this root: XML header, DOCTYPE, <plist version="1.0">,
// keys in byte order, each scalar under its own element kind with its text escaped.
std::string serialize(const Dict& root);

// The same text handed to `sink` in chunks of up to a megabyte, so a large file need not be
// held whole. The sink answers false to stop; the result is false when it did.
using TextSink = std::function<bool(std::string_view chunk)>;
bool serialize(const Dict& root, const TextSink& sink);

// Writes serialize(root) over the file atomically; false (and a log line) when it failed, in
// which case the old file is left whole.
bool writeFile(const std::string& path, const Dict& root);

// Writes a property list element by element, in the form serialize() gives, so a large file can
// be written from data that was never a tree. The caller writes the keys of each dictionary in
// byte order (as serialize() does), so that equal contents give equal files:
//
//   StreamWriter w(sink);
//   w.beginDocument();              // header and the root dictionary's opening
//   w.key("Klondike");
//   w.beginDict();
//   w.key("timeCouter");
//   w.string("37");
//   w.endDict();
//   bool ok = w.endDocument();      // false when the sink refused a chunk
//
// The text goes to the sink in chunks of up to a megabyte.
class StreamWriter {
 public:
  explicit StreamWriter(TextSink sink);
  ~StreamWriter();
  StreamWriter(const StreamWriter&) = delete;
  StreamWriter& operator=(const StreamWriter&) = delete;

  // The XML header, the DOCTYPE, <plist version="1.0"> and the root dictionary.
  void beginDocument();
  // Closes the dictionaries still open and the document and hands over the rest of the text.
  bool endDocument();

  void key(std::string_view key);
  // The same for a key the caller knows holds nothing XML escapes (a name of its own, decimal
  // digits): copied as it stands, unchecked.
  void plainKey(std::string_view key);
  // A dictionary as the value of the key just written; its entries follow up to endDict().
  void beginDict();
  void endDict();
  void string(std::string_view text);
  // A string the caller knows holds nothing XML escapes (decimal digits), unchecked.
  void plainString(std::string_view text);
  void integer(int64_t n);
  void real(float x);
  void boolean(bool b);
  // A key as plainKey() takes it and its value, in one step.
  void integerEntry(std::string_view key, int64_t n);
  void realEntry(std::string_view key, float x);
  void booleanEntry(std::string_view key, bool b);
  // A value as it was read: its element kind and text; a container with everything in it.
  void value(const Value& v);
  void entry(const Entry& e);

 private:
  size_t used() const;
  void resize(size_t capacity);
  void flush();
  // Room for n more bytes in the buffer (the usual case, inline), else grow().
  [[gnu::always_inline]] void room(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) [[unlikely]] grow(n);
  }
  void grow(size_t n);
  void put(std::string_view s) noexcept;
  void indent(size_t depth) noexcept;
  void openPending() {
    if (pendingOpen_) openDict();
  }
  void openDict();
  void closeDict();
  // Room for an entry of this key and a value of at most kValueRoom bytes.
  void entryRoom(std::string_view key) { room(detail::entryBound(open_) + key.size() + kValueRoom); }
  static constexpr size_t kValueRoom = 64;
  void text(const Text& t) noexcept;
  void copyChecked(std::string_view t) noexcept;
  void escaped(std::string_view t) noexcept;
  void dictBody(const Dict& d, size_t depth);
  void arrayBody(const Array& items, size_t depth);
  void valueAt(const Value& v, size_t depth);
  void scalar(Kind kind, std::string_view text);

  TextSink sink_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  char* p_ = nullptr;
  char* end_ = nullptr;
  size_t open_ = 0;            // dictionaries open; the innermost one's entries are indented by this
  bool pendingOpen_ = false;   // a dictionary was begun and has no entry yet: "<dict/>" if it stays so
  bool ok_ = true;
};

// The writer's calls made most often, defined here to be inlined where they are made.
[[gnu::always_inline]] inline void StreamWriter::plainKey(std::string_view key) {
  openPending();
  room(detail::entryBound(open_) + key.size());
  p_ = detail::keyAt(p_, open_, key);
}

[[gnu::always_inline]] inline void StreamWriter::beginDict() {
  openPending();
  pendingOpen_ = true;
  ++open_;
}

[[gnu::always_inline]] inline void StreamWriter::endDict() {
  if (open_ == 0) return;
  --open_;
  if (pendingOpen_) {
    pendingOpen_ = false;
    room(8);
    p_ = detail::putLiteral(p_, "<dict/>\n");
    return;
  }
  closeDict();
}

inline void StreamWriter::plainString(std::string_view t) {
  room(t.size() + 32);
  char* p = detail::putLiteral(p_, "<string>");
  p = detail::copyShort(p, t);
  p_ = detail::putLiteral(p, "</string>\n");
}

// Numbers and booleans never need escaping: they go straight into the buffer.
[[gnu::always_inline]] inline void StreamWriter::integer(int64_t n) {
  room(kValueRoom);
  p_ = detail::integerAt(p_, n);
}

inline void StreamWriter::boolean(bool b) {
  room(kValueRoom);
  p_ = detail::booleanAt(p_, b);
}

[[gnu::always_inline]] inline void StreamWriter::integerEntry(std::string_view key, int64_t n) {
  openPending();
  entryRoom(key);
  p_ = detail::integerAt(detail::keyAt(p_, open_, key), n);
}

[[gnu::always_inline]] inline void StreamWriter::booleanEntry(std::string_view key, bool b) {
  openPending();
  entryRoom(key);
  p_ = detail::booleanAt(detail::keyAt(p_, open_, key), b);
}

// StreamReader, which reads back exactly what StreamWriter writes: engine/plist_stream_reader.h.

}  // namespace engine::plist
