#pragma once
// Making one control of a window from its row (internal to the runtime).

#include <QObject>

#include "runtime/layout.h"
#include "runtime/window.h"

namespace qv::runtime {

// The control as a child of `window`, named after the row, with its settings
// and contents and its handlers bound: a widget, or a QTimer for a timer.
QObject& CreateControl(Window& window, const ControlRow& row);

}  // namespace qv::runtime
