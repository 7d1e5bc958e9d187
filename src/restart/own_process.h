#pragma once
// The own process's id, and ending a process (the own one at a restart).

#include <cstdint>
#include <optional>

namespace qv::restart {

// The own process's id, from kernel32's GetCurrentProcessId.
std::uint32_t GetOwnProcessId();

// Ends the process with that id, or the own process when no id is given, with
// exit code 0, through OpenProcess (terminate right only) and TerminateProcess.
// True exactly when TerminateProcess gives 1; for the own process it does not
// return, and nothing of the normal end runs. False for the id 0 or an id
// that names no process.
bool TerminateProcessById(std::optional<std::uint32_t> processId = std::nullopt);

}  // namespace qv::restart
