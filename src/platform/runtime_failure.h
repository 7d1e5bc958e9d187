#pragma once
// A failure of the program's runtime (a window that cannot be built, a system
// function that cannot be bound) is reported and ends the process at once with
// exit code -1, running no exit routine.

#include <functional>
#include <string_view>

namespace qv::platform {

// Shows how a failure is reported; the GUI installs an error box. The default
// writes the message to standard error.
void SetRuntimeFailureReporter(std::function<void(std::string_view gbkMessage)> reporter);

[[noreturn]] void RuntimeFailure(std::string_view gbkMessage);

}  // namespace qv::platform
