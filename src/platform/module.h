#pragma once
// The executable's own folder and file name, taken once at start.

#include <filesystem>
#include <string>

namespace qv::platform {

// Records the executable's full path. False when the path cannot be given as a
// GBK text. Called once at start with the running executable; tests call it
// with a path in a folder of their own.
bool InitModulePath(const std::filesystem::path& executable);

// The running executable's path as the OS gives it.
std::filesystem::path RunningExecutablePath();

// The folder that holds the executable: a GBK text with "\" separators and no
// trailing "\" (the full name cut before its last "\").
std::string ExecutableFolder();

// The executable's file name with its extension and without its folder.
std::string ExecutableFileName();

}  // namespace qv::platform
