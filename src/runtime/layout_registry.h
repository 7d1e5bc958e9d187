#pragma once
// The stored layouts, by window name.

#include <string_view>

#include "runtime/layout.h"

namespace qv::runtime {

// Stores the layout under its name, replacing one stored under the same name.
// The layout's rows are not copied: they must live as long as the program
// (constant tables do).
void RegisterWindowLayout(const WindowLayout& layout);

// The layout stored under `name`; nullptr when there is none.
const WindowLayout* FindWindowLayout(std::string_view name);

}  // namespace qv::runtime
