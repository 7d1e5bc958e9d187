#pragma once
// A declared system function: a library name (empty when none is named) and
// an exported name, bound at its first call and kept bound until the program
// ends. A function that cannot be bound is a runtime failure.
//
// Where the function is looked for:
// - a named library: in the program's folder, then by its name alone; the
//   first library that loads must export it, no other is tried;
// - no library named: Kernel32.dll, Gdi32.dll, User32.dll, Advapi32.dll,
//   Mpr.dll and Shell32.dll in this order; the first that exports it.
// Only an export of exactly the declared signature counts.
//
// Not locked: declared functions are called from one thread.

#include <string_view>
#include <typeinfo>

#include "platform/system_library.h"

namespace qv::platform {

struct BoundFunction {
  AnyFunction function;
  const SystemLibrary* library;
};

// Binds by the rules above; does not return when it cannot.
BoundFunction BindDeclaredFunction(std::string_view library, std::string_view name,
                                   const std::type_info& signature);

template <class Signature>
class DeclaredFunction;

template <class Result, class... Args>
class DeclaredFunction<Result(Args...)> {
 public:
  // Both names must outlive the declaration (literals, as declarations are).
  constexpr DeclaredFunction(std::string_view library, std::string_view name) noexcept
      : library_(library), name_(name) {}

  Result operator()(Args... args) {
    if (function_ == nullptr) {
      const BoundFunction bound = BindDeclaredFunction(library_, name_, typeid(Result(Args...)));
      function_ = reinterpret_cast<Result (*)(Args...)>(bound.function);
      boundLibrary_ = bound.library;
    }
    return function_(args...);
  }

  // The library the function came from; null before the first call.
  const SystemLibrary* boundLibrary() const noexcept { return boundLibrary_; }

 private:
  std::string_view library_;
  std::string_view name_;
  Result (*function_)(Args...) = nullptr;
  const SystemLibrary* boundLibrary_ = nullptr;
};

}  // namespace qv::platform
