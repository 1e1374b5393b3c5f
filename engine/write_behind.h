#pragma once

#include <cstddef>

namespace engine {

// The disk's part of writing a large file, started while the rest of it is still being
// produced, so that the fsync that ends an atomic write has far less left to wait for. Once a
// file is written in more than one chunk, each chunk's write-back is started as it is written,
// and a data sync of all that is written so far is kept going in the kernel (Linux's
// asynchronous I/O: no thread of ours), one after the other. A file written in one chunk is
// left to its fsync, as are files where the system offers none of this.
//
// It only ever adds syncs: the writer still syncs the whole file itself before it relies on it.
class WriteBehind {
 public:
  explicit WriteBehind(int fd) noexcept : fd_(fd) {}
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // `bytes` more were written at the end of the file.
  void written(size_t bytes) noexcept;
  // Waits for the sync in the kernel, if one is going: 0, or the errno it failed with (a write
  // of the file went wrong, which the writer's own fsync may no longer report).
  int finish() noexcept;

 private:
  // Takes the result of the sync in the kernel when it is done (or waits for it).
  void collect(bool wait) noexcept;

  int fd_;
  long long written_ = 0;  // bytes of the file
  long long started_ = 0;  // of which their write-back was started
  int chunks_ = 0;
  bool syncing_ = false;   // a data sync is going in the kernel
  bool async_ = false;     // this write holds the process's context for them
  int error_ = 0;
};

}  // namespace engine
