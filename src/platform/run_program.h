#pragma once
// Running a program from a Windows command line, as CreateProcess does.

#include <string_view>

namespace qv::platform {

// The command interpreter's file name, beside the running executable.
inline constexpr std::string_view kInterpreterName = "qvcmd";

// Starts the program that the command line names and returns without waiting
// for it to end.
// - The program is the first argument (SplitCommandLine). A name with a folder
//   is taken as it is, relative to the current folder; a bare name is looked
//   for in the current folder, then along PATH.
// - A .bat or .cmd file runs in the command interpreter: the program that the
//   COMSPEC environment variable names, else kInterpreterName beside the
//   running executable.
// - The program runs hidden (without a terminal) and detached, with the
//   caller's environment and current folder and no open file of the caller
//   (StartDetached).
// There is no input-idle state to wait for here: it returns as soon as the
// program runs. False when the program is not found or cannot be started.
bool RunProgram(std::string_view gbkCommandLine);

}  // namespace qv::platform
