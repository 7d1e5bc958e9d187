#pragma once
// The program's way in: what the runtime's application start-up calls.

namespace qv::app {

// Initialises the runtime (the executable's folder becomes the current
// directory), creates the globals, registers FreeGlobals as the exit routine,
// loads the main window and runs the message loop until the last window has
// gone. Gives 0; the runtime then runs the exit routines.
int ProgramStart();

}  // namespace qv::app
