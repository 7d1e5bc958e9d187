/*
 * Tests DeclaredFunction, which binds an exported function on its first call, not when it is made.
 * A named library is matched whatever its case, extension or folder. With an empty library name,
 * the function binds to the first of six system libraries that exports it. SetExport registers
 * test exports in those libraries and is refused once that export is bound. Anything that cannot
 * be bound ends the process with code -1.
 */
#include "platform/declared_function.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/process.h"
#include "platform/system_library.h"

namespace qv::platform {
namespace {

// The different return values show which library's export was called.
int FromUser32() { return 32; }
int FromShell32() { return 132; }
int FromMpr() { return 7; }
int FromGdi32() { return 3; }

std::string BoundLibraryName(const SystemLibrary* library) {
  return library != nullptr ? std::string(LibraryName(*library)) : "(none)";
}

TEST(DeclaredFunctionTest, NamedLibraryIsFoundWhateverItsSpelling) {
  DeclaredFunction<std::uint32_t()> plain{"kernel32", "GetCurrentProcessId"};
  DeclaredFunction<std::uint32_t()> withExtension{"kernel32.dll", "GetCurrentProcessId"};
  DeclaredFunction<std::uint32_t()> upperCase{"KERNEL32.DLL", "GetCurrentProcessId"};
  DeclaredFunction<std::uint32_t()> inAFolder{"C:\\Windows\\System32\\Kernel32.dll",
                                              "GetCurrentProcessId"};
  for (auto* declared : {&plain, &withExtension, &upperCase, &inAFolder}) {
    // boundLibrary stays null until the first call.
    EXPECT_EQ(declared->boundLibrary(), nullptr) << "bound before its first call";
    EXPECT_EQ((*declared)(), GetCurrentProcessId());
    EXPECT_EQ(BoundLibraryName(declared->boundLibrary()), "Kernel32.dll");
  }
}

TEST(DeclaredFunctionTest, WithoutLibraryTheFirstOfTheSixThatExportsItWins) {
  // Shell32 is registered before User32, yet User32 still wins, so the search order comes from the
  // library list, not from registration order.
  ASSERT_TRUE(SetExport("shell32", "QvProbeUserShell", &FromShell32));
  ASSERT_TRUE(SetExport("user32", "QvProbeUserShell", &FromUser32));
  ASSERT_TRUE(SetExport("mpr", "QvProbeGdiMpr", &FromMpr));
  ASSERT_TRUE(SetExport("gdi32", "QvProbeGdiMpr", &FromGdi32));
  ASSERT_TRUE(SetExport("mpr", "QvProbeMpr", &FromMpr));

  struct Case {
    const char* library;
    const char* function;
    int result;
    const char* from;
  } cases[] = {
      {"", "QvProbeUserShell", 32, "User32.dll"},
      {"", "QvProbeGdiMpr", 3, "Gdi32.dll"},
      {"", "QvProbeMpr", 7, "Mpr.dll"},
      {"Shell32", "QvProbeUserShell", 132, "Shell32.dll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    DeclaredFunction<int()> probe{c.library, c.function};
    EXPECT_EQ(probe(), c.result);
    EXPECT_EQ(BoundLibraryName(probe.boundLibrary()), c.from);
  }

  // GetCurrentProcessId is found in Kernel32 even though no library is named.
  DeclaredFunction<std::uint32_t()> fromKernel32{"", "GetCurrentProcessId"};
  EXPECT_EQ(fromKernel32(), GetCurrentProcessId());
  EXPECT_EQ(BoundLibraryName(fromKernel32.boundLibrary()), "Kernel32.dll");
}

TEST(DeclaredFunctionTest, StaysBoundToWhatItFoundFirst) {
  ASSERT_TRUE(SetExport("user32", "QvProbeRebind", &FromUser32));
  DeclaredFunction<int()> probe{"", "QvProbeRebind"};
  EXPECT_EQ(probe(), 32);
  // Once bound, a new registration is refused and calls keep reaching the function found first.
  EXPECT_FALSE(SetExport("user32", "QvProbeRebind", &FromShell32)) << "bound exports are fixed";
  EXPECT_EQ(probe(), 32);
}

TEST(DeclaredFunctionDeathTest, WhatCannotBeBoundEndsTheProgramWithCodeMinusOne) {
  ASSERT_TRUE(SetExport("user32", "QvProbeInUser32", &FromUser32));
  struct Case {
    const char* why;
    void (*call)();
  } cases[] = {
      {"exported nowhere",
       [] {
         DeclaredFunction<int()>{"", "QvNoSuchFunction"}();
       }},
      {"the named library loads but lacks it, and no other is tried",
       [] {
         DeclaredFunction<std::uint32_t()>{"user32", "GetCurrentProcessId"}();
       }},
      {"no library of that name",
       [] {
         DeclaredFunction<int()>{"nosuch", "QvProbeInUser32"}();
       }},
      {"exported with another signature",
       [] {
         DeclaredFunction<std::uint32_t(int)>{"kernel32", "GetCurrentProcessId"}(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Exit code -1 reaches the parent as 255; each case runs in its own death-test child.
    EXPECT_EXIT(c.call(), testing::ExitedWithCode(255), "");
  }
}

}  // namespace
}  // namespace qv::platform
