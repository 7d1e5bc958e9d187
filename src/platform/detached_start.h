#pragma once
// Starting a program that owes nothing to the process that started it.

#include <string>
#include <vector>

namespace qv::platform {

// Runs the program at arguments[0] with these arguments, the caller's
// environment and current folder, and returns without waiting for it. It gets
// no open file of the caller (its standard input and outputs are the null
// device) and a session of its own, so it lives on when the caller or the
// caller's process group ends, and it is never the caller's child to reap.
// True once the program runs; false when it cannot be executed.
bool StartDetached(std::vector<std::string> arguments);

}  // namespace qv::platform
