#pragma once
// Restarting the program: a script beside the executable waits, starts the
// executable again and deletes itself, while the running instance ends.
//
// Tests that must live through a restart replace kernel32's TerminateProcess
// before the program first calls it, for instance at the start of main:
//   platform::SetExport("kernel32", "TerminateProcess", &FakeTerminateProcess);
// RestartProgram then returns RestartOutcome::ScriptStarted.

#include <cstdint>
#include <optional>

namespace qv::restart {

// What RestartProgram did when it returns; when the restart goes through, it
// does not return.
enum class RestartOutcome {
  // The executable's file name is not found in the current folder: nothing
  // was written or started.
  ExecutableNotFound,
  // The executable's name holds a character that the script cannot carry
  // inside its quotes, or its folder one that the command line starting the
  // script cannot: nothing was written or started.
  PathNotQuotable,
  // The script could not be written: nothing was started or ended.
  ScriptNotWritten,
  // The script was written but could not be started: nothing was ended.
  ScriptNotStarted,
  // The script runs and will start a new instance, but this process did not
  // end.
  ScriptStarted,
};

// Writes the restart script (EffectiveDelay of the delay), runs it hidden and
// ends the own process at once with exit code 0, running no exit routine.
// Temporary files that killed writes left in the executable's folder are
// removed before the script is written. The
// current folder must be the executable's folder, as the runtime makes it at
// start: the executable is looked for there and the script starts it from
// there.
RestartOutcome RestartProgram(std::optional<std::int32_t> delaySeconds = std::nullopt);

}  // namespace qv::restart
