#pragma once
// Building a window from its stored layout (internal to the runtime).

#include "runtime/layout.h"
#include "runtime/window.h"

namespace qv::runtime {

// A new, hidden window with every control of the layout: stacked in stored
// order with the first on top, Tab going through the tab stops by tab order,
// Esc closing the window when the layout says so (escape_key.h: an open list
// takes Esc first). Events that the controls raise while this runs are not
// delivered. The window deletes itself when it closes.
Window& BuildWindow(const WindowLayout& layout);

}  // namespace qv::runtime
