#include "engine/write_behind.h"

#if defined(__linux__)
#include <fcntl.h>
#include <linux/aio_abi.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#endif

namespace engine {

#if defined(__linux__)
namespace {

// The process's one context for syncs in the kernel, made at its first use and kept: taking one
// down waits for a grace period of the kernel, longer than a sync saves. 0 when the kernel
// offers none.
aio_context_t context() noexcept {
  static const aio_context_t made = [] {
    aio_context_t c = 0;
    return ::syscall(SYS_io_setup, 1, &c) == 0 ? c : aio_context_t{0};
  }();
  return made;
}

bool contextInUse = false;  // by one write at a time
uint64_t lastRequest = 0;   // tells the result of this write's sync from any other

}  // namespace

void WriteBehind::written(size_t bytes) noexcept {
  written_ += static_cast<long long>(bytes);
  if (++chunks_ < 2 || error_ != 0) return;
  ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
  started_ = written_;
  if (chunks_ == 2 && !contextInUse && context() != 0) async_ = contextInUse = true;
  if (!async_) return;
  collect(false);
  if (syncing_ || error_ != 0) return;
  iocb request{};
  request.aio_data = ++lastRequest;
  request.aio_fildes = static_cast<uint32_t>(fd_);
  request.aio_lio_opcode = IOCB_CMD_FDSYNC;
  iocb* requests[1] = {&request};
  syncing_ = ::syscall(SYS_io_submit, context(), 1, requests) == 1;
  if (!syncing_) {  // not for this file: the fsync does all, as without
    async_ = contextInUse = false;
  }
}

void WriteBehind::collect(bool wait) noexcept {
  while (syncing_) {
    io_event done{};
    timespec now{0, 0};
    long n = ::syscall(SYS_io_getevents, context(), wait ? 1 : 0, 1, &done, wait ? nullptr : &now);
    if (n == 0 && !wait) return;  // still going
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) {
      // Its outcome is lost, and with it perhaps a failure the writer's fsync no longer sees:
      // the write counts as failed (the old file stays).
      syncing_ = false;
      if (error_ == 0) error_ = n < 0 ? errno : EIO;
      return;
    }
    if (done.data != lastRequest) continue;
    syncing_ = false;
    if (done.res < 0 && error_ == 0) error_ = static_cast<int>(-done.res);
  }
}

int WriteBehind::finish() noexcept {
  collect(true);
  if (async_) async_ = contextInUse = false;
  return error_;
}

#else

void WriteBehind::written(size_t) noexcept {}
void WriteBehind::collect(bool) noexcept {}
int WriteBehind::finish() noexcept { return error_; }

#endif

WriteBehind::~WriteBehind() { finish(); }

}  // namespace engine
