#pragma once

#include <string>

namespace desktop {

// One program per data folder: two on the same folder would write over each other's settings
// and saves. A launch takes an exclusive lock on a file in the folder and holds it, through an
// open descriptor, for the whole run. The lock is the kernel's, so it goes with the process
// however that ends: a file left by a killed program never blocks the next launch. The file
// stays in the folder after the run (removing it would let a third launch lock a new file while
// a second still holds the old one).
class InstanceLock {
 public:
  // The lock file's name in the data folder.
  static constexpr const char* kFileName = "instance.lock";

  enum class State {
    Held,           // this program holds the folder
    InUse,          // another running program holds it
    NotLockable,    // the lock cannot be taken here (a read-only folder, no locks on that drive)
  };

  // Takes the lock on `folder` (ending in '/'). Creates the lock file when it is missing;
  // otherwise nothing in the folder is created, changed or removed.
  explicit InstanceLock(const std::string& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  // NotLockable: the cause, as an errno.
  int error() const { return error_; }

 private:
  std::string path_;
  int fd_ = -1;
  State state_ = State::NotLockable;
  int error_ = 0;
};

}  // namespace desktop
