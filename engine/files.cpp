#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace engine {
namespace {

std::string withSeparator(std::string path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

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
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::optional<std::string> FileUtils::readFile(const std::string& path) {
  // One read of the whole file: save files run to many megabytes and are read on every resume.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
  // One byte of room past the size, so the read that finds the end needs no reallocation.
  data.resize(static_cast<size_t>(st.st_size) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) data.resize(data.size() * 2);  // the file grew since the fstat
    ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(filled);
  return data;
}

bool FileUtils::writeFileAtomic(const std::string& path, std::string_view data) {
  return writeFileAtomic(path, [data](const ChunkSink& sink) { return sink(data); });
}

bool FileUtils::writeFileAtomic(const std::string& path, const Producer& produce) {
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    log("cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  int error = 0;
  ChunkSink sink = [fd, &error](std::string_view chunk) {
    if (error == 0 && !writeAll(fd, chunk)) error = errno ? errno : EIO;
    return error == 0;
  };
  bool ok = produce(sink) && error == 0;
  if (ok && ::fsync(fd) != 0) {
    error = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok) {
    ::chmod(temp.c_str(), 0644);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      error = errno;
      ok = false;
    } else {
      syncParentFolder(path);
    }
  }
  if (!ok) {
    ::unlink(temp.c_str());
    log("cannot write %s: %s", path.c_str(), error ? std::strerror(error) : "the data could not be produced");
  }
  return ok;
}

}  // namespace engine
