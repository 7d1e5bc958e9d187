#pragma once
// Opening a file only once its type is known: an O_PATH descriptor names an
// inode without opening it (no driver's open runs, no FIFO waits), and the
// file is then opened through /proc/self/fd, which gives that same inode
// whatever its path names meanwhile.

#include <fcntl.h>

#include <string>

#include "platform/unique_fd.h"

namespace qv::platform {

// The inode that `pathDescriptor` (an O_PATH descriptor) names, opened now
// with `flags`. Invalid when it cannot be opened; errno is ENOENT when /proc
// is not mounted.
inline UniqueFd OpenPathDescriptor(const UniqueFd& pathDescriptor, int flags) {
  const std::string same = "/proc/self/fd/" + std::to_string(pathDescriptor.get());
  return UniqueFd(open(same.c_str(), flags));
}

}  // namespace qv::platform
