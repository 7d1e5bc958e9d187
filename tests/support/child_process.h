#pragma once
// Processes for tests that tell running processes from ended ones. Every wait
// for a child has a deadline, so that a child that never gets ready or never
// ends fails its case at once.

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace qv::test {

inline constexpr std::chrono::seconds kChildDeadline{60};

// The id of a process that has ended and been reaped.
inline pid_t EndedProcessId() {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Called first in a forked child: it is killed when the test program ends,
// also at a deadline that ends it early.
inline void EndWithParent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
}

// The child's wait status once it has ended; nullopt when it still ran after
// `limit`, and was then killed.
inline std::optional<int> WaitForExit(pid_t child,
                                      std::chrono::milliseconds limit = kChildDeadline) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return status;
    if (ended < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The exit code of a child that runs `body` (which gives an int); nullopt
// when it ended by a signal, or still ran after `limit` and was killed.
template <class Body>
std::optional<int> ExitCodeWithin(std::chrono::milliseconds limit, Body body) {
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    EndWithParent(parent);
    _exit(body());
  }
  const std::optional<int> status = WaitForExit(child, limit);
  return status && WIFEXITED(*status) ? std::optional<int>(WEXITSTATUS(*status)) : std::nullopt;
}

// True when `fd` has a byte to read, or its writers have all closed it,
// within `limit`.
inline bool WaitReadable(int fd, std::chrono::milliseconds limit = kChildDeadline) {
  pollfd entry{.fd = fd, .events = POLLIN, .revents = 0};
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const int got = poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (got >= 0 || errno != EINTR) return got > 0;
  }
}

// A child that runs `setUp`, tells it is ready, and then waits until the
// object goes (it is killed then). A `setUp` that cannot set up ends the
// child with _exit; the constructor then throws, as it does when the child is
// not ready within the deadline.
class WaitingChild {
 public:
  explicit WaitingChild(const std::function<void()>& setUp = [] {}) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      EndWithParent(parent);
      close(ready[0]);
      setUp();
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = write(ready[1], &byte, 1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    const bool readable = WaitReadable(ready[0]);
    const bool isReady = readable && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!isReady) {
      End();
      throw std::runtime_error(readable ? "the child ended before it was ready"
                                        : "the child was not ready within the deadline");
    }
  }
  ~WaitingChild() { End(); }
  WaitingChild(const WaitingChild&) = delete;
  WaitingChild& operator=(const WaitingChild&) = delete;

  pid_t pid() const { return pid_; }

  // Ends the child now; its id then names no process.
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

// The user and group nobody.
inline constexpr uid_t kNobody = 65534;

// Runs `body` in a child process of user and group nobody; true when the
// child became nobody and `body` gave true within the deadline. Needs root.
inline bool RunAsNobody(const std::function<bool()>& body) {
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    EndWithParent(parent);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(body() ? 0 : 1);
  }
  const std::optional<int> status = WaitForExit(child);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

}  // namespace qv::test
