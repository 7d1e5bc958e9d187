#pragma once
// Runs a batch script in the current folder.

#include <filesystem>

namespace qv::batch {

// Runs the script's lines in order; relative names in them resolve against
// the current folder. Lines are echoed, with the current folder as prompt,
// until "echo off"; a line that begins with "@" is not. Gives 0 at the end of
// the script, or 1 when the script can no longer be found (it may delete
// itself), which is reported on standard error.
int RunScript(const std::filesystem::path& script);

}  // namespace qv::batch
