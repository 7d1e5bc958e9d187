#pragma once
// An advisory lock that copies of the program on this machine take on a folder
// while they change files in it. It is held on the folder itself, so no lock
// file appears beside the files it guards.

#include <chrono>
#include <string_view>

#include "platform/unique_fd.h"

namespace qv::platform {

class FolderLock {
 public:
  enum class Status {
    Held,
    // Another holder kept it for the whole wait.
    Busy,
    // The folder cannot be opened.
    Failed,
    // The folder's file system refuses the lock (some network file systems
    // do): nothing is held.
    Unsupported,
  };

  // Takes the lock, trying again every few milliseconds while another holder
  // keeps it, for at most `wait`. It is released when the object goes.
  FolderLock(std::string_view gbkFolder, std::chrono::milliseconds wait);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Status status() const noexcept { return status_; }

 private:
  UniqueFd folder_;
  Status status_ = Status::Failed;
};

}  // namespace qv::platform
