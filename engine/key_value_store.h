#pragma once

// The settings store: typed values under string keys, persisted by an explicit flush.

#include <string>
#include <string_view>

#include "engine/plist_value.h"

namespace engine {

class KeyValueStore {
 public:
  // The store file's name in the writable folder; it cannot clash with the "<Game>Info.plist"
  // save files.
  static constexpr std::string_view kFileName = "settings.plist";

  // The application's store. Until open() it keeps its values in memory only.
  static KeyValueStore& instance();

  // Uses the file at `path`, loading what it holds. A missing file starts empty; a damaged one
  // reads as empty with a log line and is left as it is until the next flush writes over it
  // (its bytes are kept beside it as "<file>.damaged" then).
  void open(const std::string& path);
  // Opens kFileName in the writable folder.
  void openInWritableFolder();
  // Forgets every value and any file: a store in memory only, as tests and the harness use.
  void openInMemory();

  const std::string& path() const { return path_; }

  // A missing key, or one stored with another type, reads false / 0 / 0.0 / "".
  bool getBool(std::string_view key) const;
  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;

  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Persists every value atomically (temporary file, flushed, renamed); true when the file now
  // holds them, or when there is nothing to write. A failure is logged and the old file stays.
  bool flush();

  // Everything the store holds (what the file would hold after a flush).
  const plist::Dict& contents() const { return values_; }

 private:
  void set(std::string_view key, plist::Value value);

  plist::Dict values_;
  std::string path_;  // empty: in memory only
  bool dirty_ = false;
  bool damagedOnDisk_ = false;
};

}  // namespace engine
