#pragma once
// Processes for tests that tell running processes from ended ones.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace qv::test {

// The id of a process that has ended and been reaped.
inline pid_t EndedProcessId() {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A child that runs `setUp`, tells it is ready, and then waits until the
// object goes (it is killed then).
class WaitingChild {
 public:
  explicit WaitingChild(const std::function<void()>& setUp = [] {}) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      close(ready[0]);
      setUp();
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = write(ready[1], &byte, 1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    [[maybe_unused]] const ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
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

}  // namespace qv::test
