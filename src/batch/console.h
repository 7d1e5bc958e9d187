#pragma once
// The interpreter's output. Texts are GBK; the terminal here reads UTF-8.

#include <string_view>

namespace qv::batch {

// A line on standard output, unless the running command's output goes to nul.
void PrintLine(std::string_view gbkText);

// A line on standard error.
void PrintError(std::string_view gbkText);

// Discards standard output from now on (">nul") or stops discarding it.
void DiscardOutput(bool discard);

}  // namespace qv::batch
