#pragma once

// Small fixtures for the tests of the engine's services: a scratch folder, a log recorder and a
// file-size limit that makes writes fail even for root.

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"

namespace engine::testing {

// A fresh folder under the temporary directory, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kardovane-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, ending in '/'.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

// Collects log lines while it lives.
class LogRecorder {
 public:
  LogRecorder() {
    setLogSink([this](std::string_view, std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogRecorder() { resetLogSink(); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

// Limits the size of files this process may write, so a larger write fails part-way (as on a
// full disk). Folder permissions would not do: root ignores them.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

// Makes chosen files unreadable, as a missing permission would for anyone but root, and counts
// the replacements of every file, while it lives.
class DiskSeam : public FileSeam {
 public:
  DiskSeam() { FileUtils::setSeam(this); }
  ~DiskSeam() override { FileUtils::setSeam(nullptr); }
  DiskSeam(const DiskSeam&) = delete;
  DiskSeam& operator=(const DiskSeam&) = delete;

  void makeUnreadable(const std::string& path, int error = EACCES) { unreadable_[path] = error; }
  void makeReadable(const std::string& path) { unreadable_.erase(path); }
  int replacements(const std::string& path) const {
    auto it = replaced_.find(path);
    return it == replaced_.end() ? 0 : it->second;
  }

  int readError(const std::string& path) override {
    auto it = unreadable_.find(path);
    return it == unreadable_.end() ? 0 : it->second;
  }
  void replaced(const std::string& path) override { ++replaced_[path]; }

 private:
  std::map<std::string, int> unreadable_;
  std::map<std::string, int> replaced_;
};

}  // namespace engine::testing
