/*
 * Names temporary files ".qorvalin-<pid>-<serial>.tmp" after the writing process and a per-process
 * counter, and clears a folder of such files whose writer has ended. TemporaryFileWriter accepts
 * only names that TemporaryFileName would build exactly. RemoveStaleTemporaryFiles uses it to pick
 * regular files whose process no longer runs.
 */
#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

#include "platform/native_path.h"

namespace qv::platform {
namespace {

constexpr std::string_view kPrefix = ".qorvalin-";
constexpr std::string_view kSuffix = ".tmp";

// The decimal number at the start of `text`, no larger than `limit`; the
// digits are taken off `text`.
std::optional<unsigned long long> TakeNumber(std::string_view& text, unsigned long long limit) {
  std::size_t length = 0;
  unsigned long long value = 0;
  while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
    // The check after each digit keeps the value at most 10 × limit + 9, which fits in unsigned
    // long long for both INT_MAX and UINT_MAX.
    value = value * 10 + static_cast<unsigned long long>(text[length] - '0');
    if (value > limit) return std::nullopt;
    ++length;
  }
  if (length == 0) return std::nullopt;
  text.remove_prefix(length);
  return value;
}

// A process that this one may not signal still runs.
bool IsRunning(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

}  // namespace

std::string TemporaryFileName(pid_t writer, unsigned serial) {
  return std::string(kPrefix) + std::to_string(writer) + "-" + std::to_string(serial) +
         std::string(kSuffix);
}

std::string NextTemporaryFileName() {
  static std::atomic<unsigned> counter{0};
  // fetch_add gives concurrent threads different serials; the counter wraps after UINT_MAX.
  return TemporaryFileName(getpid(), counter.fetch_add(1));
}

std::optional<pid_t> TemporaryFileWriter(std::string_view fileName) {
  std::string_view rest = fileName;
  if (!rest.starts_with(kPrefix)) return std::nullopt;
  rest.remove_prefix(kPrefix.size());
  const std::optional<unsigned long long> writer = TakeNumber(rest, INT_MAX);
  // Process 0 is refused because kill(0, 0) would test the caller's own process group.
  if (!writer || *writer == 0 || !rest.starts_with('-')) return std::nullopt;
  rest.remove_prefix(1);
  const std::optional<unsigned long long> serial = TakeNumber(rest, UINT_MAX);
  if (!serial) return std::nullopt;
  // Leading zeros or anything after the number make another name.
  const auto pid = static_cast<pid_t>(*writer);
  // ".qorvalin-042-1.tmp" parses as 42 and 1 but rebuilds as ".qorvalin-42-1.tmp", so it is
  // refused. So is ".qorvalin-42-1.tmp.bak".
  if (fileName != TemporaryFileName(pid, static_cast<unsigned>(*serial))) return std::nullopt;
  return pid;
}

void RemoveStaleTemporaryFiles(std::string_view gbkFolder) {
  const std::optional<std::filesystem::path> folder = ToNativePath(gbkFolder);
  if (!folder) return;
  const int folderFd = open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  DIR* entries = fdopendir(folderFd);
  if (entries == nullptr) {
    close(folderFd);
    return;
  }
  // Removed after the listing, which removals could otherwise disturb.
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(entries)) {
    const std::optional<pid_t> writer = TemporaryFileWriter(entry->d_name);
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW examines the entry itself, so a symbolic link or a folder with a
    // matching name is never removed.
    if (writer && fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && !IsRunning(*writer)) {
      stale.emplace_back(entry->d_name);
    }
  }
  // Failed removals are ignored, and closedir also closes folderFd.
  for (const std::string& name : stale) unlinkat(folderFd, name.c_str(), 0);
  closedir(entries);
}

}  // namespace qv::platform
