#pragma once

// XML property lists: the save files, their templates, particle descriptions and the settings
// store. Reading is lenient (a damaged file is an empty dictionary, never a crash); writing
// replaces the file atomically.

#include <functional>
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

}  // namespace engine::plist
