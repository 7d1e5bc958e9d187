#pragma once
// The commands the interpreter knows: echo, ping, start and del.

#include "batch/batch_line.h"

namespace qv::batch {

struct InterpreterState {
  bool echoOn = true;
};

// Runs the line's command. An unknown command is reported on standard error
// and nothing else happens.
void RunCommand(const BatchLine& line, InterpreterState& state);

}  // namespace qv::batch
