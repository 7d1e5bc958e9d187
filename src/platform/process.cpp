#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <limits>

namespace qv::platform {
namespace {

// Ids that kill() would take for a process group or for every process (0 and
// anything that turns negative as a pid_t) name no single process.
bool IsSingleProcessId(std::uint32_t processId) {
  return processId != 0 &&
         processId <= static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max());
}

}  // namespace

std::uint32_t GetCurrentProcessId() { return static_cast<std::uint32_t>(getpid()); }

ProcessHandle OpenProcess(std::uint32_t access, [[maybe_unused]] std::int32_t inheritHandle,
                          std::uint32_t processId) {
  if (!IsSingleProcessId(processId)) return {};
  // Signal 0 checks that the process exists and that we may signal it.
  if (kill(static_cast<pid_t>(processId), 0) != 0) return {};
  return {processId, access};
}

std::int32_t TerminateProcess(ProcessHandle process, std::uint32_t exitCode) {
  if (!IsSingleProcessId(process.processId) || (process.access & kProcessTerminate) == 0) {
    return 0;
  }
  if (process.processId == GetCurrentProcessId()) _exit(static_cast<int>(exitCode));
  return kill(static_cast<pid_t>(process.processId), SIGKILL) == 0 ? 1 : 0;
}

}  // namespace qv::platform
