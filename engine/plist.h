#pragma once

// XML property lists: the save files, their templates, particle descriptions and the settings
// store. Reading is lenient (a damaged file is an empty dictionary, never a crash); writing
// replaces the file atomically.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/plist_convert.h"
#include "engine/plist_value.h"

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
  // A dictionary as the value of the key just written; its entries follow up to endDict().
  void beginDict();
  void endDict();
  void string(std::string_view text);
  void integer(int64_t n);
  void real(float x);
  void boolean(bool b);
  // A value as it was read: its element kind and text; a container with everything in it.
  void value(const Value& v);
  void entry(const Entry& e);

 private:
  size_t used() const;
  void resize(size_t capacity);
  void flush();
  void room(size_t n);
  void put(std::string_view s) noexcept;
  void indent(size_t depth) noexcept;
  void text(const Text& t) noexcept;
  void copyChecked(std::string_view t) noexcept;
  void escaped(std::string_view t) noexcept;
  void openPending();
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

}  // namespace engine::plist
