// WriteWholeFile: the new content goes to a temporary file beside the target
// and is renamed over it, so that no reader and no crash ever meets a
// half-written file.

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/native_path.h"
#include "platform/temporary_files.h"
#include "platform/unique_fd.h"

namespace qv::platform {
namespace {

// Mode bits of a new file before the umask, as a file created by open.
constexpr mode_t kNewFileMode = 0666;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A fresh file in `folder` that no one else has opened: the name holds the
// process id and a counter, and O_EXCL refuses a name already taken.
struct TemporaryFile {
  std::filesystem::path path;
  UniqueFd fd;
};

bool CreateTemporaryFile(const std::filesystem::path& folder, TemporaryFile& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = folder / NextTemporaryFileName();
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        kNewFileMode);
    if (fd >= 0) {
      temp.path = std::move(candidate);
      temp.fd = UniqueFd(fd);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The rename is on disk only once the folder is synced; a failure here leaves a
// complete file either way, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
  const UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) fsync(dir.get());
}

}  // namespace

bool WriteWholeFile(std::string_view gbkPath, std::string_view bytes) {
  const std::optional<std::filesystem::path> target = ToNativePath(gbkPath);
  if (!target || !target->has_filename()) return false;

  // Windows' read-only attribute is a file without any write bit; root would
  // pass the permission check, so it is honoured here.
  bool replacing = false;
  struct stat existing {};
  if (stat(target->c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0) return false;
    replacing = true;
  } else if (errno != ENOENT) {
    return false;
  }

  const std::filesystem::path folder =
      target->has_parent_path() ? target->parent_path() : std::filesystem::path(".");
  TemporaryFile temp;
  if (!CreateTemporaryFile(folder, temp)) return false;
  const bool written = (!replacing || fchmod(temp.fd.get(), existing.st_mode & 07777) == 0) &&
                       WriteAll(temp.fd.get(), bytes) && fsync(temp.fd.get()) == 0 &&
                       temp.fd.Close() && rename(temp.path.c_str(), target->c_str()) == 0;
  if (!written) {
    unlink(temp.path.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace qv::platform
