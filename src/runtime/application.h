#pragma once
// The program's start and end around its own start routine.

namespace qv::runtime {

using StartRoutine = int (*)();

// The application start-up: makes the QApplication, calls `programStart` (it
// initialises the runtime, loads the start-up window and runs the message
// loop), then runs the exit routines and gives what `programStart` gave.
int RunApplication(int& argc, char** argv, StartRoutine programStart);

// The runtime's own initialisation, the start routine's first step (a
// QApplication must exist):
// - a runtime failure from now on shows an error box, then ends the process
//   with exit code -1;
// - the end of the message loop follows the program's windows alone;
// - the layouts' Windows font faces map to installed faces, and controls that
//   store no font use the Windows default GUI font (fonts.h);
// - the executable's path is recorded (platform/module.h) and its folder
//   becomes the current directory, whatever it was at the start.
void Initialize();

}  // namespace qv::runtime
