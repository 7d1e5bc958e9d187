#pragma once
// How the runtime calls the handlers of a window's controls (internal).

#include "runtime/layout.h"
#include "runtime/window.h"

namespace qv::runtime {

// Runs `handler` for an event of `window` or one of its controls, unless the
// window is still being built (such events are not delivered). A window that
// the handler asks to close goes once the handler has returned.
void RunHandler(Window& window, Handler handler);
void RunMouseHandler(Window& window, MouseHandler handler, int x, int y, int keyState);

// Closes `window` when the innermost running handler returns; at once when no
// handler runs. The window counts as closing from now on.
void CloseWhenHandlerReturns(Window& window);

}  // namespace qv::runtime
