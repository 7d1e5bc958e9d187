#pragma once
// A Windows command line split into the arguments the started program sees.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

// Blanks (space, TAB) outside double quotes separate the arguments. The first,
// the program's name, takes its quotes only as grouping, as CreateProcess
// does: a name never holds a quote. The others follow the C runtime's rules:
// 2n backslashes before a quote give n backslashes and the quote groups;
// 2n+1 give n backslashes and a literal quote; other backslashes are literal.
// A "\" byte that is the second byte of a GBK character is no backslash.
std::vector<std::string> SplitCommandLine(std::string_view gbkCommandLine);

// The command line that names the program alone: its name inside double
// quotes, so that blanks belong to it. nullopt when the name holds a double
// quote, which nothing in a program's name can carry.
std::optional<std::string> ProgramCommandLine(std::string_view gbkProgram);

}  // namespace qv::platform
