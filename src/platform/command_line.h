#pragma once
// A Windows command line split into the arguments the started program sees.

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

}  // namespace qv::platform
