#pragma once
// The system libraries that declared functions are bound from. Here a library
// is an export table of this layer, under the name a Windows program knows it
// by: kernel32 exports the process and short-name functions, the other five
// export nothing of their own.

#include <string_view>
#include <typeinfo>

namespace qv::platform {

// An exported function with its signature erased; only a caller that knows
// the signature may call it (DeclaredFunction checks it when binding).
using AnyFunction = void (*)();

// A loaded library; the same library always has the same handle.
struct SystemLibrary;

// The library a name or path names: its file name ("kernel32", "KERNEL32.DLL",
// "C:\app\Kernel32.dll"), compared without regard to ASCII letter case and
// with ".dll" added when it has no extension. Null when there is none. The
// libraries are part of the program, so every folder holds them.
const SystemLibrary* LoadSystemLibrary(std::string_view gbkNameOrPath);

// The library's own spelling of its name, e.g. "Kernel32.dll".
std::string_view LibraryName(const SystemLibrary& library);

// The function exported under `name` (case-sensitive) with exactly that
// signature; null when the library has none. Once found, the export is bound
// for good and can no longer be replaced.
AnyFunction FindExport(const SystemLibrary& library, std::string_view name,
                       const std::type_info& signature);

// Adds or replaces an export. Meant for tests: to fake a system function (for
// instance TerminateProcess, so that a test survives a restart), replace it
// before the program first calls it. False when the library does not exist or
// the export has been bound already.
bool SetExportFunction(std::string_view library, std::string_view name,
                       const std::type_info& signature, AnyFunction function);

template <class Signature>
bool SetExport(std::string_view library, std::string_view name, Signature* function) {
  return SetExportFunction(library, name, typeid(Signature),
                           reinterpret_cast<AnyFunction>(function));
}

}  // namespace qv::platform
