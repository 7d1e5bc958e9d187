#include "platform/kept_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/temporary_files.h"

namespace qv::platform {
namespace {

// Gives the entry a second name beside it; a symbolic link itself is linked,
// not what it names.
std::optional<std::filesystem::path> LinkUnderTemporaryName(const std::filesystem::path& path) {
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = folder / NextTemporaryFileName();
    if (link(path.c_str(), candidate.c_str()) == 0) return candidate;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeptFile> KeptFile::Keep(std::string_view gbkPath) {
  std::optional<std::filesystem::path> path = ToNativePath(gbkPath);
  if (!path || !path->has_filename()) return std::nullopt;
  struct stat info {};
  if (lstat(path->c_str(), &info) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return KeptFile(gbkPath, std::move(*path), Way::kNothingThere);
  }
  if (std::optional<std::filesystem::path> link = LinkUnderTemporaryName(*path)) {
    KeptFile kept(gbkPath, std::move(*path), Way::kLinked);
    kept.link_ = std::move(*link);
    return kept;
  }
  // No second link here (a FAT stick, some shares, a file of another user
  // that the kernel will not let this one link): the bytes, when they read.
  std::optional<std::string> content = ReadWholeFile(gbkPath);
  if (!content) return std::nullopt;
  KeptFile kept(gbkPath, std::move(*path), Way::kContent);
  kept.content_ = std::move(*content);
  return kept;
}

KeptFile::KeptFile(KeptFile&& other) noexcept
    : gbkPath_(std::move(other.gbkPath_)),
      path_(std::move(other.path_)),
      way_(std::exchange(other.way_, Way::kDone)),
      link_(std::move(other.link_)),
      content_(std::move(other.content_)) {}

KeptFile::~KeptFile() {
  if (way_ == Way::kLinked) unlink(link_.c_str());
}

bool KeptFile::PutBack() {
  const Way way = std::exchange(way_, Way::kDone);
  switch (way) {
    case Way::kNothingThere:
      return unlink(path_.c_str()) == 0 || errno == ENOENT;
    case Way::kLinked:
      if (rename(link_.c_str(), path_.c_str()) == 0) return true;
      way_ = Way::kLinked;  // the link still goes with the object
      return false;
    case Way::kContent:
      return WriteWholeFile(gbkPath_, content_);
    case Way::kDone:
      break;
  }
  return true;
}

}  // namespace qv::platform
