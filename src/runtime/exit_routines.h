#pragma once
// Routines to run at the normal end of the program, after the message loop has
// ended and every window is gone; never at a restart or after a runtime
// failure, which end the process at once.

namespace qv::runtime {

using ExitRoutine = void (*)();

// Appends the routine unless it stands in the list already.
void RegisterExitRoutine(ExitRoutine routine);

// Runs the routines in the order of registration and empties the list.
void RunExitRoutines();

}  // namespace qv::runtime
