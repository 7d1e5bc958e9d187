// The test program's own flock, which the program's code calls instead of the
// C library's; it ends in the system call.

#include "support/flock_rule.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace qv::test {
namespace {

std::atomic<bool> nfs{false};
std::atomic<int> refusal{0};
std::atomic<int> refusalsLeft{0};

// True when the request is to be refused by the rule's count.
bool TakeRefusal() {
  int left = refusalsLeft.load();
  for (;;) {
    if (left == 0) return false;
    if (left < 0 || refusalsLeft.compare_exchange_weak(left, left - 1)) return true;
  }
}

// NFS's rule for an exclusive (shared) lock: the file open for writing
// (reading).
bool OpenForTheLock(int fd, int kind) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return true;  // the system call gives EBADF itself
  const int access = flags & O_ACCMODE;
  return kind == LOCK_EX ? access != O_RDONLY : access != O_WRONLY;
}

}  // namespace

ScopedFlockRule::ScopedFlockRule(const FlockRule& rule) {
  nfs = rule.nfs;
  refusal = rule.refusal;
  refusalsLeft = rule.refusal == 0 ? 0 : rule.refusals;
}

ScopedFlockRule::~ScopedFlockRule() {
  nfs = false;
  refusal = 0;
  refusalsLeft = 0;
}

}  // namespace qv::test

extern "C" int flock(int fd, int operation) noexcept {
  using namespace qv::test;
  const int kind = operation & ~LOCK_NB;
  if (kind != LOCK_UN) {
    if (TakeRefusal()) {
      errno = refusal;
      return -1;
    }
    if (nfs && !OpenForTheLock(fd, kind)) {
      errno = EBADF;
      return -1;
    }
  }
  return static_cast<int>(syscall(SYS_flock, fd, operation));
}
