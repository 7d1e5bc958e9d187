#pragma once
// Code that could hang run in a child process with a deadline, so that a
// test fails at once, naming its case, rather than waiting for ctest's
// timeout.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace qv::test {

// The exit code of a child that runs `body` (which gives an int); nullopt
// when the child is still running after `limit` (it is killed then) or ends
// by a signal.
template <class Body>
std::optional<int> ExitCodeWithin(std::chrono::milliseconds limit, Body body) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) _exit(body());
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }
    if (ended < 0 || std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace qv::test
