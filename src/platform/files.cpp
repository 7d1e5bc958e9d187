#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "platform/native_path.h"
#include "platform/path_descriptor.h"
#include "platform/unique_fd.h"
#include "platform/wildcard.h"

namespace qv::platform {
namespace {

bool AnyEntryMatches(const std::filesystem::path& folder, std::string_view pattern) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    if (MatchesWildcard(pattern, entry->d_name)) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

// Opens for reading the regular file within the read bound that `path` names
// (through symbolic links), and fills `info`. Nothing else is ever opened
// (path_descriptor.h): a serial port keeps its control lines and a FIFO wakes
// no writer.
UniqueFd OpenReadableFile(const std::filesystem::path& path, struct stat& info) {
  const UniqueFd location(open(path.c_str(), O_PATH | O_CLOEXEC));
  if (!location.valid() || fstat(location.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > kMaxReadFileSize) {
    return UniqueFd();
  }
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  UniqueFd file = OpenPathDescriptor(location, kFlags);
  if (file.valid() || errno != ENOENT) return file;
  // Without /proc the path is opened again; the non-blocking open and the
  // identity check keep an entry swapped meanwhile from being read.
  file = UniqueFd(open(path.c_str(), kFlags));
  struct stat opened {};
  if (!file.valid() || fstat(file.get(), &opened) != 0 || opened.st_dev != info.st_dev ||
      opened.st_ino != info.st_ino) {
    return UniqueFd();
  }
  return file;
}

}  // namespace

bool FileExists(std::string_view gbkPath) {
  const std::optional<std::filesystem::path> native = ToNativePath(gbkPath);
  if (!native) return false;
  const std::string name = native->filename().native();
  if (name.empty()) return false;
  if (name.find_first_of("*?") == std::string::npos) {
    // The entry itself, as a directory search would list it: a dangling link
    // is an entry too.
    struct stat info {};
    return lstat(native->c_str(), &info) == 0;
  }
  return AnyEntryMatches(native->parent_path(), name);
}

bool CreateFolder(std::string_view gbkPath) {
  const std::optional<std::filesystem::path> native = ToNativePath(gbkPath);
  return native && !native->empty() && mkdir(native->c_str(), 0777) == 0;
}

std::optional<std::string> ReadWholeFile(std::string_view gbkPath) {
  const std::optional<std::filesystem::path> native = ToNativePath(gbkPath);
  if (!native || native->empty()) return std::nullopt;
  struct stat info {};
  const UniqueFd fd = OpenReadableFile(*native, info);
  if (!fd.valid()) return std::nullopt;

  // One byte more than the size, so that a file of the size it had reads in one
  // call and the next call sees its end. A file that grows meanwhile reads on,
  // but never past the bound.
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > kMaxReadFileSize) return std::nullopt;
      bytes.resize(std::min(bytes.size() * 2, kMaxReadFileSize + 1));
    }
    const ssize_t got = read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  bytes.resize(used);
  return bytes;
}

}  // namespace qv::platform
