#pragma once
// Esc as the windows of the runtime take it (internal to the runtime): it
// closes the window whichever control has the focus, but while a popup list
// is open it closes only that list, as on Windows.

#include <QWidget>

namespace qv::runtime {

// From now on Esc closes `window` when neither it nor any other window of the
// program has a popup open (a QApplication must exist).
void CloseOnEscape(QWidget& window);

}  // namespace qv::runtime
