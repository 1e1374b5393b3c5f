#include "host/desktop/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace desktop {

InstanceLock::InstanceLock(const std::string& folder) : path_(folder + kFileName) {
  // Read-only is enough for the lock, and opens a lock file whose write permission is gone.
  // Close-on-exec: a program this one starts (a link opener) must not hold the folder after it.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
    return;
  }
  error_ = errno;
  state_ = error_ == EWOULDBLOCK ? State::InUse : State::NotLockable;
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace desktop
