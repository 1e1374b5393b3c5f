/*
 * Reads files whole up to a size limit and replaces them by writing a temporary file, syncing it
 * and renaming it over the target, so the old content stays until the new is complete. The
 * clean-up of interrupted writes depends on that same write path: it recognises the temporary
 * names by their form, their age against the process start, and the lock a running write holds.
 * GuardedFile builds on both: its read decides whether the path is missing, locked or damaged, and
 * its later writes and removals obey those flags, so a read has to come first.
 */
#include "engine/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/log.h"
#include "engine/write_behind.h"

namespace engine {
namespace {

// Not owned here: whoever sets it keeps it alive until it is set back to null. Reads ask it before
// they open a file, replacements tell it after the rename.
FileSeam* seam = nullptr;

// The temporary file of an atomic write: the target's name, this, and six letters or digits.
constexpr std::string_view kTemporaryInfix = ".tmp-";
// mkstemp() demands a template ending in six X characters and fills in exactly those, so this
// length is fixed by the call and the clean-up can match on it.
constexpr size_t kTemporaryLetters = 6;

// When this process started, as far as the files it finds can tell (taken as the program loads).
const timespec kProcessStart = [] {
  // Wall-clock time, because file modification times are wall-clock too; a monotonic clock could
  // not be compared with them.
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return t;
}();

// "saves" becomes "saves/" and "saves/" stays as it is; an empty path becomes "/", the root folder
// and not the current one.
std::string withSeparator(std::string path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

// One write() may take fewer bytes than it was given, so the loop goes on from where the last one
// stopped. On false, errno still holds the cause, which the callers read.
bool writeAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable, so a power cut right after a save cannot bring the old file back.
void syncParentFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Nothing is reported when the folder cannot be opened: the rename has already happened, and
  // only its durability is at stake.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils utils;
  return utils;
}

bool FileUtils::setWritablePath(std::string path) {
  writablePath_ = withSeparator(std::move(path));
  std::error_code ec;
  std::filesystem::create_directories(writablePath_, ec);
  // The error code is tested and not the return value, which is also false when the folder already
  // existed. The path stays set even when creation fails.
  if (ec) {
    log("cannot create the writable folder %s: %s", writablePath_.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

void FileUtils::setResourceRoot(std::string path) { resourceRoot_ = withSeparator(std::move(path)); }

std::string FileUtils::fullPathForResource(std::string_view name) const {
  if (name.empty()) return {};
  std::string path = resourceRoot_;
  path.append(name);
  return isFileExist(path) ? path : std::string();
}

bool FileUtils::isFileExist(const std::string& path) {
  struct stat st;
  // stat() follows symbolic links, so a link to a regular file counts as one, while a folder does
  // not.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::optional<std::string> FileUtils::readFile(const std::string& path) {
  FileRead r = readFileUpTo(path, std::numeric_limits<uint64_t>::max());
  if (r.outcome != FileRead::Outcome::Read) return std::nullopt;
  return r.data.str();
}

FileRead FileUtils::readFileUpTo(const std::string& path, uint64_t maxBytes) {
  FileRead r;
  // Moves the result out, so each use must return at once. The error comes in as an argument
  // because close() may overwrite errno before this runs.
  auto unreadable = [&r](int error) {
    r.outcome = FileRead::Outcome::Unreadable;
    r.error = error;
    return std::move(r);
  };
  if (int error = seam ? seam->readError(path) : 0) return unreadable(error);
  // Not blocking: a pipe in the file's place must not hang the launch.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A missing parent folder gives ENOENT as well. The result still has its initial outcome,
    // which is Missing.
    if (errno == ENOENT) return r;  // Missing
    return unreadable(errno);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return unreadable(error);
  }
  // The type and size come from the open descriptor and not from the path, so they describe the
  // very file that is read even if another is renamed into its place meanwhile.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    r.notAFile = !S_ISDIR(st.st_mode);
    return unreadable(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    r.outcome = FileRead::Outcome::TooLarge;
    r.size = static_cast<uint64_t>(st.st_size);
    return r;
  }
  // One read of the whole file: save files run to many megabytes and are read on every resume.
  // One byte of room past the size, so the read that finds the end needs no reallocation.
  size_t room = static_cast<size_t>(st.st_size) + 1;
  std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(room);
  size_t filled = 0;
  for (;;) {
    // A 10-byte file gets room for 11: the first read brings 10, the second asks for 1 and gets 0,
    // the end. Had the file grown, the 11th byte would fill the buffer and the room would double
    // to 22.
    if (filled == room) {  // the file grew since the fstat
      std::unique_ptr<char[]> more = std::make_unique_for_overwrite<char[]>(room * 2);
      std::memcpy(more.get(), data.get(), filled);
      data = std::move(more);
      room *= 2;
    }
    ssize_t n = ::read(fd, data.get() + filled, room - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      return unreadable(error);
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
    if (filled > maxBytes) {  // it grew past the limit while it was read
      ::close(fd);
      r.outcome = FileRead::Outcome::TooLarge;
      r.size = filled;
      return r;
    }
  }
  ::close(fd);
  r.data.bytes_ = std::move(data);
  // The count of bytes actually read, which differs from the fstat size if the file shrank or
  // grew. The buffer may be larger than this, and no terminating zero follows the data.
  r.data.size_ = filled;
  r.outcome = FileRead::Outcome::Read;
  return r;
}

namespace {

constexpr uint64_t kMiB = 1024 * 1024;

std::string bytesText(uint64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  return text;
}

// The size in MiB to the one decimal sizeText() shows.
long long tenthsOfMiB(uint64_t bytes) { return std::llround(static_cast<double>(bytes) * 10 / kMiB); }

// 512 gives "512 bytes", 4194304 gives "4 MiB" and 4718592 gives "4.5 MiB".
std::string sizeText(uint64_t bytes) {
  char text[64];
  if (bytes < kMiB) {
    return bytesText(bytes);
  } else if (bytes % kMiB == 0) {
    std::snprintf(text, sizeof text, "%llu MiB", static_cast<unsigned long long>(bytes / kMiB));
  } else {
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / kMiB);
  }
  return text;
}

}  // namespace

std::string FileRead::why(uint64_t maxBytes) const {
  switch (outcome) {
    case Outcome::Read:
      return "it was read";
    case Outcome::Missing:
      return "there is no such file";
    case Outcome::Unreadable:
      if (notAFile) return "it is not a regular file";
      return error == EISDIR ? "it is a folder" : std::strerror(error);
    case Outcome::TooLarge: {
      std::string held = sizeText(size), limit = sizeText(maxBytes);
      // Just above a limit in MiB both would read alike ("4.0 MiB", "4 MiB"): bytes tell them apart.
      if (size >= kMiB && maxBytes >= kMiB && tenthsOfMiB(size) == tenthsOfMiB(maxBytes)) {
        held = bytesText(size);
        limit = bytesText(maxBytes);
      }
      return "it holds " + held + ", above the " + limit + " such a file may hold";
    }
  }
  return {};
}

namespace {

// Copies the file to `name`, which must not exist yet; 0 or the cause.
int copyToNewFile(const std::string& from, const std::string& name) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  int out = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    int error = errno;
    ::close(in);
    return error;
  }
  int error = 0;
  std::string chunk(1 << 20, '\0');
  for (;;) {
    ssize_t n = ::read(in, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    if (!writeAll(out, std::string_view(chunk.data(), static_cast<size_t>(n)))) {
      error = errno ? errno : EIO;
      break;
    }
  }
  if (error == 0 && ::fsync(out) != 0) error = errno;
  // Some file systems, network ones above all, report a failed write only at the close. An earlier
  // error is kept, as it is nearer the cause.
  if (::close(out) != 0 && error == 0) error = errno;
  ::close(in);
  // A partial copy left behind would hold the name and pass for a complete one.
  if (error != 0) ::unlink(name.c_str());
  return error;
}

}  // namespace

// A second name is enough because replaceFile() renames a new file over the path instead of
// writing into the old one: the old bytes live on under the other name. Writing in place would
// change both.
std::string FileUtils::keepAside(const std::string& path, int* error) {
  constexpr int kMostCopies = 10000;
  int cause = 0;
  for (int n = 1; n <= kMostCopies; ++n) {
    std::string name = path + ".damaged" + (n > 1 ? "-" + std::to_string(n) : std::string());
    // link() itself refuses a taken name, so no separate check is needed and nothing can slip in
    // between. With ".damaged" and ".damaged-2" taken, the third round uses ".damaged-3".
    if (::link(path.c_str(), name.c_str()) == 0) {
      syncParentFolder(path);
      return name;
    }
    cause = errno;
    if (cause == EEXIST) continue;
    // A folder that takes no second names (some removable and network drives): a copy.
    if (cause == EPERM || cause == EXDEV || cause == EMLINK || cause == ENOTSUP || cause == ENOSYS) {
      cause = copyToNewFile(path, name);
      if (cause == 0) {
        syncParentFolder(path);
        return name;
      }
      if (cause == EEXIST) continue;
    }
    break;
  }
  if (error) *error = cause;
  return {};
}

namespace {

bool isTemporaryLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A file stamped at exactly the start time is not older and is therefore left alone.
bool olderThanThisProcess(const struct stat& st) {
  const timespec& m = st.st_mtim;
  return m.tv_sec < kProcessStart.tv_sec || (m.tv_sec == kProcessStart.tv_sec && m.tv_nsec < kProcessStart.tv_nsec);
}

}  // namespace

int FileUtils::removeInterruptedWrites(const std::vector<std::string>& paths) {
  int removed = 0;
  for (const std::string& path : paths) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    // For "saves/a.dat" the folder is "saves/" and the prefix "a.dat.tmp-", so "a.dat.tmp-Qx12Zb"
    // matches and "a.dat.tmp-Qx12Zb7" fails on its length.
    std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + std::string(kTemporaryInfix);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) continue;
    while (dirent* entry = ::readdir(dir)) {
      std::string_view name = entry->d_name;
      if (name.size() != prefix.size() + kTemporaryLetters || name.substr(0, prefix.size()) != prefix) continue;
      std::string_view letters = name.substr(prefix.size());
      bool exact = true;
      for (char c : letters) exact = exact && isTemporaryLetter(c);
      if (!exact) continue;
      std::string candidate = folder + std::string(name);
      struct stat st;
      // lstat() looks at the entry itself, so a symbolic link with a matching name is skipped and
      // not followed.
      if (::lstat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !olderThanThisProcess(st)) continue;
      // A write in progress holds a lock on its temporary file.
      int fd = ::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
      if (fd < 0) continue;
      // The lock attempt does not wait: failure means another descriptor holds the lock, and the
      // file is left. Such locks belong to the open file, so this also works against a write
      // within the same process.
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(candidate.c_str()) == 0) ++removed;
      ::close(fd);
    }
    ::closedir(dir);
  }
  return removed;
}

bool FileUtils::writeFileAtomic(const std::string& path, std::string_view data) {
  return writeFileAtomic(path, [data](const ChunkSink& sink) { return sink(data); });
}

bool FileUtils::writeFileAtomic(const std::string& path, const Producer& produce) {
  int error = replaceFile(path, produce);
  if (error != 0) {
    log("cannot write %s: %s", path.c_str(), error == ECANCELED ? "the data could not be produced" : std::strerror(error));
  }
  return error == 0;
}

int FileUtils::replaceFile(const std::string& path, const Producer& produce) {
  // In the target's own folder, because rename() cannot move a file across file systems. mkstemp()
  // writes the real name over the X characters in this string.
  std::string temp = path + std::string(kTemporaryInfix) + std::string(kTemporaryLetters, 'X');
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return errno;
  // Held until the file is closed, after its rename or its removal: the clean-up at a launch
  // leaves a write in progress alone, to its last step.
  ::flock(fd, LOCK_EX | LOCK_NB);
  int error = 0;
  WriteBehind behind(fd);
  // The first error sticks: after it, later chunks are not written and each call answers false.
  // The sink refers to locals of this call, so a producer must not keep it.
  ChunkSink sink = [fd, &error, &behind](std::string_view chunk) {
    if (error == 0 && !writeAll(fd, chunk)) error = errno ? errno : EIO;
    if (error == 0) behind.written(chunk.size());
    return error == 0;
  };
  // The error is checked as well, so a producer that ignores the sink's false answer and returns
  // true still cannot get a partial file renamed into place.
  bool ok = produce(sink) && error == 0;
  if (!ok && error == 0) error = ECANCELED;
  // The data must reach the disk before the rename does, or a power cut could leave the target's
  // name on incomplete content.
  if (ok && ::fsync(fd) != 0) {
    error = errno;
    ok = false;
  }
  // Runs after a failure too, since the call stands before the test; its error counts only when
  // nothing failed earlier.
  if (int failed = behind.finish(); ok && failed != 0) {
    error = failed;
    ok = false;
  }
  // mkstemp() creates the file readable by its owner alone, hence the wider mode, set before the
  // rename so the target never appears with the narrow one.
  if (ok) {
    ::chmod(temp.c_str(), 0644);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      error = errno;
      ok = false;
    } else {
      syncParentFolder(path);
    }
  }
  if (!ok) ::unlink(temp.c_str());
  // After a good fsync the close has nothing left to report: the file is written.
  ::close(fd);
  if (!ok) return error ? error : EIO;
  if (seam) seam->replaced(path);
  return 0;
}

void FileUtils::setSeam(FileSeam* s) { seam = s; }

// ---- GuardedFile

void GuardedFile::reset() {
  // With no path, write() and remove() refuse until the next read() names one. The content's name
  // and the size limit stay.
  path_.clear();
  missing_ = locked_ = damaged_ = writeFailureSaid_ = false;
}

void GuardedFile::lock(const std::string& why) {
  if (!locked_) log("%s; %s will not be saved this run", why.c_str(), what_.c_str());
  locked_ = true;
}

std::optional<FileBytes> GuardedFile::read(const std::string& path) {
  // Reading the same path again keeps an earlier lock even if this read succeeds, while the
  // missing and damaged flags are found anew each time.
  if (path != path_) {
    reset();
    path_ = path;
  }
  FileRead r = FileUtils::readFileUpTo(path, maxBytes_);
  missing_ = r.outcome == FileRead::Outcome::Missing;
  damaged_ = false;
  switch (r.outcome) {
    case FileRead::Outcome::Read:
      return std::move(r.data);
    case FileRead::Outcome::Missing:
      return std::nullopt;
    case FileRead::Outcome::Unreadable:
      lock(path + " cannot be read (" + r.why(maxBytes_) + ")");
      return std::nullopt;
    case FileRead::Outcome::TooLarge:
      log("%s is not read: %s; it is kept aside before it is written over", path.c_str(), r.why(maxBytes_).c_str());
      damaged_ = true;
      return std::nullopt;
  }
  return std::nullopt;
}

void GuardedFile::markDamaged() { damaged_ = true; }

bool GuardedFile::keepDamagedAside() {
  if (!damaged_) return true;
  int error = 0;
  std::string aside = FileUtils::keepAside(path_, &error);
  if (!aside.empty()) {
    log("the damaged %s is kept as %s", path_.c_str(), aside.c_str());
  } else if (error != ENOENT) {  // gone meanwhile: nothing left to keep
    lock("the damaged " + path_ + " cannot be kept aside (" + std::strerror(error) + ")");
    return false;
  }
  // Cleared once the bytes are kept, so the following writes of the run do not make another copy
  // of what is by then the new content.
  damaged_ = false;
  return true;
}

bool GuardedFile::remove() {
  if (locked_ || path_.empty() || !keepDamagedAside()) return false;
  // A file that is already gone counts as removed, since the caller asks for the path to be empty.
  return ::unlink(path_.c_str()) == 0 || errno == ENOENT;
}

bool GuardedFile::write(const FileUtils::Producer& produce) {
  if (locked_ || path_.empty() || !keepDamagedAside()) return false;
  if (int error = FileUtils::replaceFile(path_, produce)) {
    if (!writeFailureSaid_) {
      log("cannot write %s: %s (a later failure to write it is not logged again this run)", path_.c_str(),
          error == ECANCELED ? "the data could not be produced" : std::strerror(error));
    }
    writeFailureSaid_ = true;
    return false;
  }
  missing_ = false;
  return true;
}

}  // namespace engine
