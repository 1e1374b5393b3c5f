#pragma once

// The settings store: typed values under string keys, persisted by an explicit flush.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/files.h"
#include "engine/plist_value.h"

namespace engine {

class KeyValueStore {
 public:
  // The store file's name in the writable folder; it cannot clash with the "<Game>Info.plist"
  // save files.
  static constexpr std::string_view kFileName = "settings.plist";
  // A larger settings file is not read: it is treated as a damaged one.
  static constexpr uint64_t kMaxFileBytes = 4ull * 1024 * 1024;

  // The application's store. Until open() it keeps its values in memory only.
  static KeyValueStore& instance();

  // Uses the file at `path`, loading what it holds. A missing file starts empty (a first
  // start). A damaged or oversized one reads as empty with a log line, and its bytes are kept
  // beside it ("<file>.damaged", "<file>.damaged-2", ...) before the first flush writes over it.
  // A file that exists but cannot be read also starts empty, with a log line, and is never
  // written during this run: the values live in memory only.
  void open(const std::string& path);
  // Opens kFileName in the writable folder.
  void openInWritableFolder();
  // Forgets every value and any file: a store in memory only, as tests and the harness use.
  void openInMemory();

  const std::string& path() const { return path_; }
  // False when this run may not write the file (it could not be read, or not be kept aside).
  bool fileWritable() const { return file_.writable(); }

  // Values read leniently: an int stored as a decimal string or an integral real reads as that
  // int, a bool stored as the integer 0 or 1 as false or true, a float stored as an integer or a
  // decimal string as that number, a string stored as a number as its text. A missing key reads
  // false / 0 / 0.0 / ""; so does a value that cannot be read as the type asked for, with one
  // log line per key and run naming the type found.
  bool getBool(std::string_view key) const;
  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;

  // A value that already reads as the one set is left as it is stored: a value is written
  // back in another form only when the game changes it.
  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Persists every value atomically (temporary file, flushed, renamed); true when the file now
  // holds them, or when there is nothing to write. A failure is logged (once a run) and the old
  // file stays. Within a Batch the write waits for the batch's end.
  bool flush();

  // A run of stores that ends in one write: while one lives, flush() only notes that the
  // values are to be written, and the outermost batch's end flushes once.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store = instance()) : store_(store) { ++store_.batches_; }
    ~Batch() {
      if (--store_.batches_ == 0 && store_.flushWanted_) store_.flush();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore& store_;
  };

  // Everything the store holds (what the file would hold after a flush).
  const plist::Dict& contents() const { return values_; }

 private:
  void set(std::string_view key, plist::Value value);
  // Logs once per key that its value cannot be read as `wanted`.
  void unreadable(std::string_view key, const plist::Value& v, const char* wanted) const;

  plist::Dict values_;
  std::string path_;  // empty: in memory only
  bool dirty_ = false;
  int batches_ = 0;
  bool flushWanted_ = false;
  GuardedFile file_{"the settings", kMaxFileBytes};
  mutable std::set<std::string, std::less<>> unreadableSaid_;
};

}  // namespace engine
