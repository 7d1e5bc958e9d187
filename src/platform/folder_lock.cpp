#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "platform/native_path.h"
#include "platform/path_descriptor.h"

namespace qv::platform {
namespace {

using Status = FolderLock::Status;

constexpr std::chrono::milliseconds kPollInterval{10};

// Every user who may write the folder may take the lock, whoever made the
// file; it never holds anything.
constexpr mode_t kLockFileMode = 0666;

// The regular file under `path`, opened for reading and writing; made when
// missing. The entry is looked at before anything opens it: a link is not
// followed, and a device, FIFO or socket is never opened. When there is no
// such file, the status that says why.
std::variant<UniqueFd, Status> OpenLockFile(const std::filesystem::path& path) {
  // Made and removed by someone else between the two calls: looked at again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const UniqueFd entry(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (entry.valid()) {
      struct stat info {};
      if (fstat(entry.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Status::Failed;
      }
      // The same inode again, now for reading and writing; the path could
      // name another file by now.
      UniqueFd fd = OpenPathDescriptor(entry, O_RDWR | O_CLOEXEC);
      if (!fd.valid()) return Status::Failed;
      return fd;
    }
    if (errno != ENOENT) return Status::NoLockFile;

    // O_EXCL fails on any entry, a dangling link included.
    UniqueFd made(
        open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockFileMode));
    if (made.valid()) {
      fchmod(made.get(), kLockFileMode);  // past the umask; a failure leaves its mode
      return made;
    }
    if (errno != EEXIST) return Status::NoLockFile;
  }
  return Status::Failed;
}

// The locked file still stands under its name: neither it nor its folder was
// replaced before the lock was taken.
bool StillInPlace(int fd, const std::filesystem::path& path) {
  struct stat locked {};
  struct stat named {};
  return fstat(fd, &locked) == 0 && lstat(path.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

// Errors that pass: another holder, a signal, no lock record free for now.
bool IsBusy(int error) { return error == EWOULDBLOCK || error == EINTR || error == ENOLCK; }

// Errors of a file system that has no locks at all (ENOTSUP is EOPNOTSUPP
// here).
bool HasNoLocks(int error) { return error == EOPNOTSUPP || error == ENOSYS; }

}  // namespace

FolderLock::FolderLock(std::string_view gbkFolder, std::chrono::milliseconds wait)
    : gbkFile_(std::string(gbkFolder) + '\\' + std::string(kFolderLockFileName)) {
  const std::optional<std::filesystem::path> folder = ToNativePath(gbkFolder);
  if (!folder || folder->empty()) return;
  const std::filesystem::path path = *folder / kFolderLockFileName;

  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // The descriptor is closed at exec, so a program started while the lock
    // is held does not keep it.
    std::variant<UniqueFd, Status> opened = OpenLockFile(path);
    if (const Status* failure = std::get_if<Status>(&opened)) {
      status_ = *failure;
      return;
    }
    UniqueFd& fd = std::get<UniqueFd>(opened);
    // Held on to while another holder keeps the lock; checked once the lock
    // is taken.
    for (;;) {
      if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) break;
      const int error = errno;
      if (!IsBusy(error)) {
        status_ = HasNoLocks(error) ? Status::Unsupported : Status::Failed;
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        status_ = Status::Busy;
        return;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
    if (StillInPlace(fd.get(), path)) {
      lockFile_ = std::move(fd);
      status_ = Status::Held;
      return;
    }
    // A lock on a file moved aside keeps no one out of the folder now there.
    flock(fd.get(), LOCK_UN);
    if (std::chrono::steady_clock::now() >= deadline) {
      status_ = Status::Busy;
      return;
    }
  }
}

FolderLock::~FolderLock() {
  // Unlocked explicitly: a child forked meanwhile may still share the
  // descriptor, and with it the lock.
  if (status_ == Status::Held) flock(lockFile_.get(), LOCK_UN);
}

}  // namespace qv::platform
