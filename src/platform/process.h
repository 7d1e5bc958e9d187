#pragma once
// The kernel's process functions, with their Windows contracts.

#include <cstdint>

namespace qv::platform {

// Access right to end a process.
inline constexpr std::uint32_t kProcessTerminate = 0x0001;

// An opened process. A default one is the null handle of a failed open.
struct ProcessHandle {
  std::uint32_t processId = 0;
  std::uint32_t access = 0;

  explicit operator bool() const noexcept { return processId != 0; }
};

std::uint32_t GetCurrentProcessId();

// Opens a running process. The null handle for the id 0, an id that names no
// process and one that this process may not signal. Handles are never
// inherited here, so the flag has no effect.
ProcessHandle OpenProcess(std::uint32_t access, std::int32_t inheritHandle,
                          std::uint32_t processId);

// Ends the process and gives 1, or gives 0 when the handle is null, lacks
// kProcessTerminate or the process cannot be ended. The own process ends at
// once with `exitCode`, running nothing on its way out: no exit routine, no
// static destructor, no flush of buffered output. Another process is killed;
// this OS gives it the killed status, not `exitCode`.
std::int32_t TerminateProcess(ProcessHandle process, std::uint32_t exitCode);

}  // namespace qv::platform
