#include "platform/detached_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/unique_fd.h"

namespace qv::platform {
namespace {

// The steps below run between fork and exec, so they make only
// async-signal-safe calls.

[[noreturn]] void ReportAndExit(int reportFd, int error) {
  [[maybe_unused]] const ssize_t ignored = write(reportFd, &error, sizeof error);
  _exit(127);
}

void AttachStandardFilesToNull() {
  const int null = open("/dev/null", O_RDWR);
  if (null < 0) return;
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  if (null > 2) close(null);
}

// Every other open file closes at exec; the report pipe stays usable until then.
void CloseOnExecAbove2(long maxFd) {
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (long fd = 3; fd < maxFd; ++fd) fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
}

}  // namespace

bool StartDetached(std::vector<std::string> arguments) {
  if (arguments.empty()) return false;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const long maxFd = sysconf(_SC_OPEN_MAX);

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  UniqueFd reportRead(pipeFds[0]);
  UniqueFd reportWrite(pipeFds[1]);

  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The child only forks the program and ends, so the program is reparented
    // and never becomes a zombie of ours.
    setsid();
    const pid_t program = fork();
    if (program < 0) ReportAndExit(reportWrite.get(), errno);
    if (program > 0) _exit(0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    AttachStandardFilesToNull();
    CloseOnExecAbove2(maxFd);
    execv(argv[0], argv.data());
    ReportAndExit(reportWrite.get(), errno);
  }

  reportWrite.Close();
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when exec succeeded.
  int error = 0;
  ssize_t got;
  while ((got = read(reportRead.get(), &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return got == 0;
}

}  // namespace qv::platform
