#pragma once
// Loading the windows of the stored layouts (layout_registry.h), and closing
// them. A loaded window is a top-level widget of the layout's fixed outer
// size, built anew each time, opening centred on the primary screen. Closing
// a window destroys it; when the last one has been destroyed the message loop
// ends (message_loop.h).

#include <QWidget>

#include <string_view>

namespace qv::runtime {

// Loads the start-up window, not modal: builds it, runs its created handler,
// shows it and returns. A name that no stored layout holds is a runtime
// failure. A window of that name that is open already is shown instead.
void LoadStartupWindow(std::string_view windowName);

// Loads a window as a modal dialog:
// 1. A window of that name that is open and not closing is restored when
//    minimised, else activated, and the call returns true at once.
// 2. Otherwise it is built anew; events of its controls during the build are
//    not delivered. Its created handler runs, then it is shown centred.
// 3. Every other window takes no input until it has closed (application
//    modality: they are blocked, not greyed, and get back their own state).
// 4. A nested message loop runs until the window has been destroyed; timers
//    tick and every window repaints meanwhile. Then it returns true.
// A name that no stored layout holds: false, and nothing is shown.
bool LoadWindowModally(std::string_view windowName);

// Closes the open window of that name. Asked from inside a handler, the
// window is flagged (it counts as closing) and goes once that handler has
// returned. A window that is not open is a runtime failure.
void CloseWindow(std::string_view windowName);

// The open window of that name (one that is closing when no other is), or
// nullptr. For the widgets that plug into the runtime, and for tests.
QWidget* FindOpenWindow(std::string_view windowName);

}  // namespace qv::runtime
