/*
 * Finds a declared function's export, following the lookup order described in the header. It gives
 * back the function with the library it came from, or ends in RuntimeFailure, whose message holds
 * the function's name and, when one was named, the library.
 */
#include "platform/declared_function.h"

#include <string>

#include "platform/module.h"
#include "platform/runtime_failure.h"
#include "text/encoding.h"

namespace qv::platform {
namespace {

constexpr std::string_view kLibrariesWithoutName[] = {"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                                      "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

const SystemLibrary* LoadNamedLibrary(std::string_view library) {
  // The program's folder is tried first, joined with a backslash, and then the plain name.
  const SystemLibrary* loaded = LoadSystemLibrary(ExecutableFolder() + "\\" + std::string(library));
  return loaded != nullptr ? loaded : LoadSystemLibrary(library);
}

}  // namespace

BoundFunction BindDeclaredFunction(std::string_view library, std::string_view name,
                                   const std::type_info& signature) {
  if (!library.empty()) {
    if (const SystemLibrary* loaded = LoadNamedLibrary(library)) {
      // A named library that loads but lacks the export gets no fallback; control goes on to the
      // failure.
      if (AnyFunction function = FindExport(*loaded, name, signature)) {
        return {function, loaded};
      }
    }
  } else {
    for (const std::string_view candidate : kLibrariesWithoutName) {
      const SystemLibrary* loaded = LoadSystemLibrary(candidate);
      // A library that does not load is skipped, and the search goes on to the next one in the
      // list.
      if (loaded == nullptr) continue;
      if (AnyFunction function = FindExport(*loaded, name, signature)) {
        return {function, loaded};
      }
    }
  }
  RuntimeFailure(text::Gbk("找不到系统函数 ") + std::string(name) +
                 (library.empty() ? std::string() : " (" + std::string(library) + ")"));
}

}  // namespace qv::platform
