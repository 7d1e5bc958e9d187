#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/native_path.h"

namespace qv::platform {
namespace {

constexpr std::chrono::milliseconds kPollInterval{10};

}  // namespace

FolderLock::FolderLock(std::string_view gbkFolder, std::chrono::milliseconds wait) {
  const std::optional<std::filesystem::path> folder = ToNativePath(gbkFolder);
  if (!folder) return;
  // The descriptor is closed at exec, so a program started while the lock is
  // held does not keep it.
  folder_ = UniqueFd(open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder_.valid()) return;

  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(folder_.get(), LOCK_EX | LOCK_NB) == 0) {
      status_ = Status::Held;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      status_ = Status::Unsupported;
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      status_ = Status::Busy;
      return;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

FolderLock::~FolderLock() {
  // Unlocked explicitly: a child forked meanwhile may still share the
  // descriptor, and with it the lock.
  if (status_ == Status::Held) flock(folder_.get(), LOCK_UN);
}

}  // namespace qv::platform
