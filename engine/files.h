#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A file's bytes as read, in storage that is not filled before the read writes over it (a long
// game's save runs to many megabytes), and writable, so that a parser can work where they lie.
class FileBytes {
 public:
  char* data() noexcept { return bytes_.get(); }
  const char* data() const noexcept { return bytes_.get(); }
  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  std::string_view view() const noexcept { return {bytes_.get(), size_}; }
  operator std::string_view() const noexcept { return view(); }  // NOLINT: implicit on purpose
  std::string str() const { return std::string(view()); }

 private:
  friend class FileUtils;
  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0;
};

// What reading a whole file found.
struct FileRead {
  enum class Outcome {
    Read,        // `data` holds the file
    Missing,     // there is no such file
    Unreadable,  // it exists but cannot be read: no permission, a folder in its place, an I/O error
    TooLarge,    // it holds more than the reader takes; nothing of it was read
  };
  Outcome outcome = Outcome::Missing;
  FileBytes data;
  int error = 0;             // Unreadable: the cause (EISDIR for a folder)
  bool notAFile = false;     // Unreadable: neither a file nor a folder stands there (a pipe, a device)
  uint64_t size = 0;         // TooLarge: the file's size

  // Why the file cannot be used, in words for a log line: "Permission denied", "it is a
  // folder", "it is not a regular file", "it holds 200 MiB, above the 4 MiB such a file may
  // hold" (in bytes where a size in MiB would read the same as the limit: "it holds 4194305
  // bytes, above the 4194304 bytes ...").
  std::string why(uint64_t maxBytes) const;
};

// The disk as tests see it: a read of a chosen path can be made to fail as it would without
// permission (root reads everything), and every replacement of a file is reported.
class FileSeam {
 public:
  virtual ~FileSeam() = default;
  // The errno a read (or the opening for a read) of `path` fails with; 0 reads it.
  virtual int readError(const std::string& path) {
    (void)path;
    return 0;
  }
  // `path` was just replaced by an atomic write.
  virtual void replaced(const std::string& path) { (void)path; }
};

// The application's folders: a read-only resource folder (images, sounds, fonts, particle
// descriptions, save-file templates, looked up by bare name) and a writable folder.
class FileUtils {
 public:
  static FileUtils& instance();

  // The writable folder, always ending in '/'. Created when it is set.
  const std::string& writablePath() const { return writablePath_; }
  bool setWritablePath(std::string path);

  const std::string& resourceRoot() const { return resourceRoot_; }
  void setResourceRoot(std::string path);

  // Full path of a resource given by its bare name, or "" when there is no such resource.
  std::string fullPathForResource(std::string_view name) const;

  static bool isFileExist(const std::string& path);
  // Removes a file; false when it was not there or could not be removed.
  static bool removeFile(const std::string& path);

  static std::optional<std::string> readFile(const std::string& path);
  // The whole file when it holds at most maxBytes; a larger one is not read at all.
  static FileRead readFileUpTo(const std::string& path, uint64_t maxBytes);

  // Keeps the file's bytes beside it under the first free name of "<path>.damaged",
  // "<path>.damaged-2", "<path>.damaged-3"..., without moving it or reading it into memory (a
  // second name for the same file where the folder allows it, else a copy). A name already
  // taken is never written over. Returns the name used, or "" with the cause in `error`.
  static std::string keepAside(const std::string& path, int* error);

  // Removes what atomic writes of these files left behind when they were cut short: only names
  // of the exact form writeFileAtomic() gives its temporary file, only files older than this
  // process, and none that a write is still using. The files themselves are not touched.
  // Returns how many were removed.
  static int removeInterruptedWrites(const std::vector<std::string>& paths);
  // Replaces the file atomically: a temporary file in the same folder is written, flushed,
  // synced and renamed over the target. On failure the old file is left whole and the failure
  // is logged.
  static bool writeFileAtomic(const std::string& path, std::string_view data);

  // The same, for data produced chunk by chunk (a large file need not be held whole): the
  // producer hands each chunk to the sink, which answers false once writing has failed; the
  // producer returns false to give up. The file is replaced only when every chunk was written.
  using ChunkSink = std::function<bool(std::string_view chunk)>;
  using Producer = std::function<bool(const ChunkSink& sink)>;
  static bool writeFileAtomic(const std::string& path, const Producer& produce);
  // The same without the log line: 0 when the file was replaced, else the cause as an errno
  // (ECANCELED when the producer gave up).
  static int replaceFile(const std::string& path, const Producer& produce);

  // A test's stand-in for parts of the disk (nullptr: the disk alone).
  static void setSeam(FileSeam* seam);

 private:
  std::string writablePath_;
  std::string resourceRoot_;
};

// One of the files the program keeps for the player (the settings, a saved game) over one run.
// It tells a missing file from one that exists but cannot be read, keeps a damaged file's bytes
// aside before the first write over it, never writes during the run a file it could not read
// or keep aside, and says each of these once, with the file's name and the cause.
class GuardedFile {
 public:
  // `what` names the content in the log: "the settings", "the Klondike game". A file above
  // maxBytes is not read and counts as damaged.
  GuardedFile(std::string what, uint64_t maxBytes) : what_(std::move(what)), maxBytes_(maxBytes) {}

  // Reads the file at `path`. Its bytes when it could be read whole; none when it is missing,
  // cannot be read (logged; not written this run) or is too large (logged; damaged). A path
  // other than the last one starts afresh.
  std::optional<FileBytes> read(const std::string& path);
  // The bytes read do not hold what they should: they are kept aside before the first write.
  void markDamaged();

  // Replaces the file atomically, unless this run may not write it (false, nothing logged: that
  // was said once already). A damaged file is kept aside first; when that fails the file is
  // not written this run. A failed write is logged once per run and leaves the old file whole.
  bool write(const FileUtils::Producer& produce);
  // Removes the file, unless this run may not write it; a damaged file is kept aside first.
  // True when there is no file at the path now.
  bool remove();

  const std::string& path() const { return path_; }
  // Whether the last read found no file at all (a first start).
  bool missing() const { return missing_; }
  // False once this run may not write the file.
  bool writable() const { return !locked_; }
  bool damaged() const { return damaged_; }
  uint64_t maxBytes() const { return maxBytes_; }

  // Forgets all that was found and said, as a new run.
  void reset();

 private:
  void lock(const std::string& why);
  // Keeps a damaged file aside before it is written over or removed; false (and locked) when
  // that failed.
  bool keepDamagedAside();

  std::string what_;
  uint64_t maxBytes_;
  std::string path_;
  bool missing_ = false;
  bool locked_ = false;   // never written this run
  bool damaged_ = false;  // to keep aside before the next write
  bool writeFailureSaid_ = false;
};

}  // namespace engine
