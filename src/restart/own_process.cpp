/*
 * Ends a process by id through Windows functions looked up by name. OpenProcess asks for the
 * terminate right on the given id, or on the own id from GetCurrentProcessId. TerminateProcess
 * then ends that process with exit code 0.
 */
#include "restart/own_process.h"

#include "platform/declared_function.h"
#include "platform/process.h"

namespace qv::restart {
namespace {

platform::DeclaredFunction<platform::ProcessHandle(std::uint32_t, std::int32_t, std::uint32_t)>
    openProcess{"", "OpenProcess"};
platform::DeclaredFunction<std::int32_t(platform::ProcessHandle, std::uint32_t)> terminateProcess{
    "", "TerminateProcess"};
platform::DeclaredFunction<std::uint32_t()> getCurrentProcessId{"kernel32.dll",
                                                                "GetCurrentProcessId"};

}  // namespace

std::uint32_t GetOwnProcessId() { return getCurrentProcessId(); }

bool TerminateProcessById(std::optional<std::uint32_t> processId) {
  // With no id the own process is chosen, which is how a restart ends itself.
  const std::uint32_t id = processId ? *processId : GetOwnProcessId();
  // The handle is not closed: handles here own nothing.
  const platform::ProcessHandle process =
      openProcess(platform::kProcessTerminate, /*inheritHandle=*/0, id);
  // Only a result of exactly 1 counts as success.
  return terminateProcess(process, /*exitCode=*/0) == 1;
}

}  // namespace qv::restart
