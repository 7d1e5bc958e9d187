#pragma once
// Another user for tests of permission rules that root passes: only root can
// run a child as another user, and CI runs as root.

#include <grp.h>
#include <unistd.h>

#include <filesystem>

namespace qv::test {

// The user and group nobody.
inline constexpr uid_t kNobody = 65534;

inline bool CanBecomeAnotherUser() { return geteuid() == 0; }

// In a child process: becomes nobody for good. False when that fails.
inline bool BecomeNobody() {
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// Lets every user into `folder` and the folders above it up to `top`, which
// the tests' temporary folders keep private.
inline void OpenFoldersUpTo(const std::filesystem::path& folder, const std::filesystem::path& top) {
  namespace fs = std::filesystem;
  for (fs::path at = folder;; at = at.parent_path()) {
    fs::permissions(at, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    if (at == top || at == at.parent_path()) break;
  }
}

}  // namespace qv::test
