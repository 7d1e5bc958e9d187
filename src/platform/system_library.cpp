/*
 * Keeps six export tables, one per library name, in a static array. LoadSystemLibrary resolves a
 * name to one of them, and FindExport hands out a function only when the recorded type_info
 * matches the caller's. SetExportFunction adds or swaps an entry until FindExport has handed it
 * out. Handles are pointers into the array, so a library keeps one handle for the whole process.
 */
#include "platform/system_library.h"

#include <array>
#include <string>
#include <vector>

#include "platform/path_parts.h"
#include "platform/process.h"
#include "platform/short_names.h"
#include "text/gbk.h"

namespace qv::platform {

struct Export {
  std::string name;
  const std::type_info* signature;
  AnyFunction function;
  mutable bool bound = false;  // handed out to a caller: no longer replaceable
};

struct SystemLibrary {
  std::string_view name;
  std::vector<Export> exports;
};

namespace {

template <class Signature>
Export MakeExport(std::string name, Signature* function) {
  // The type_info of the function type itself is stored, matching the typeid(Signature) that
  // SetExport passes.
  return {std::move(name), &typeid(Signature), reinterpret_cast<AnyFunction>(function)};
}

std::array<SystemLibrary, 6>& Libraries() {
  static std::array<SystemLibrary, 6> libraries{{
      {"Kernel32.dll",
       {MakeExport("GetShortPathNameA", &GetShortPathNameA),
        MakeExport("GetCurrentProcessId", &GetCurrentProcessId),
        MakeExport("OpenProcess", &OpenProcess),
        MakeExport("TerminateProcess", &TerminateProcess)}},
      {"Gdi32.dll", {}},
      {"User32.dll", {}},
      {"Advapi32.dll", {}},
      {"Mpr.dll", {}},
      {"Shell32.dll", {}},
  }};
  return libraries;
}

SystemLibrary* FindLibrary(std::string_view nameOrPath) {
  // Only the text after the last folder separator counts. "kernel32" becomes "kernel32.dll", while
  // "kernel32.sys" keeps its extension and matches nothing.
  std::string fileName(nameOrPath.substr(LastNameStart(nameOrPath)));
  if (fileName.empty()) return nullptr;
  if (fileName.find('.') == std::string::npos) fileName += ".dll";
  for (SystemLibrary& library : Libraries()) {
    if (text::EqualsIgnoringAsciiCase(library.name, fileName)) return &library;
  }
  return nullptr;
}

const Export* FindExportEntry(const SystemLibrary& library, std::string_view name) {
  for (const Export& entry : library.exports) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

const SystemLibrary* LoadSystemLibrary(std::string_view gbkNameOrPath) {
  return FindLibrary(gbkNameOrPath);
}

std::string_view LibraryName(const SystemLibrary& library) { return library.name; }

AnyFunction FindExport(const SystemLibrary& library, std::string_view name,
                       const std::type_info& signature) {
  const Export* entry = FindExportEntry(library, name);
  // A name that matches but carries another signature returns null, as a missing name does, and
  // leaves the entry unbound.
  if (entry == nullptr || *entry->signature != signature) return nullptr;
  entry->bound = true;
  return entry->function;
}

bool SetExportFunction(std::string_view library, std::string_view name,
                       const std::type_info& signature, AnyFunction function) {
  SystemLibrary* target = FindLibrary(library);
  if (target == nullptr) return false;
  for (Export& entry : target->exports) {
    if (entry.name != name) continue;
    if (entry.bound) return false;
    entry.signature = &signature;
    entry.function = function;
    return true;
  }
  // A name not yet present is added unbound, even in a library that starts with no exports.
  target->exports.push_back({std::string(name), &signature, function});
  return true;
}

}  // namespace qv::platform
