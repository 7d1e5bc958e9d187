#pragma once

namespace qv::windows {

// Stores the layouts of the program's windows with the runtime, so they can be
// loaded by name. Called once at start, before the first window is loaded.
void RegisterProgramWindows();

}  // namespace qv::windows
