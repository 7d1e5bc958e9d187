#pragma once
// An advisory lock that copies of the program take on a folder while they
// change files in it: an exclusive flock on the file kFolderLockFileName in
// that folder, made when missing and never removed. The file is opened for
// reading and writing, because NFS and SMB carry flock as a byte-range lock,
// which an exclusive holder may take only through a file open for writing.
// Between copies on different machines the lock holds as far as the file
// system carries it.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace qv::platform {

// Hidden, and never the name of a class file (".ini") or of a temporary file
// of the whole-file writer.
inline constexpr std::string_view kFolderLockFileName = ".qorvalin.lock";

class FolderLock {
 public:
  enum class Status {
    // Held on the lock file that stands in the folder now.
    Held,
    // Another holder kept it for the whole wait, or the file system had no
    // lock record to give until the wait ended (ENOLCK: out of lock records,
    // or the lock service does not answer).
    Busy,
    // The lock file is missing and cannot be made: the folder is missing or
    // cannot be written.
    NoLockFile,
    // Something other than a regular file stands under the lock file's name
    // (it is never opened, nor a link followed), the file cannot be opened for
    // reading and writing, or the lock fails for another reason.
    Failed,
    // The file system has no locks at all (EOPNOTSUPP, ENOSYS): nothing is
    // held.
    Unsupported,
  };

  // Takes the lock, trying again every few milliseconds while another holder
  // keeps it, for at most `wait`. When the folder or the file is replaced
  // while it is taken (a folder moved aside and another put in its place),
  // the lock is taken again on the file that stands there now, within the same
  // wait. It is released when the object goes.
  FolderLock(std::string_view gbkFolder, std::chrono::milliseconds wait);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Status status() const noexcept { return status_; }

  // The GBK path of the lock file.
  const std::string& file() const noexcept { return gbkFile_; }

 private:
  std::string gbkFile_;
  UniqueFd lockFile_;
  Status status_ = Status::NoLockFile;
};

}  // namespace qv::platform
