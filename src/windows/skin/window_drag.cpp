/*
 * Moves a window from a press in its title band. Start asks the window system to move the window.
 * Only when that fails does it keep the window-minus-pointer offset, which Follow applies on each
 * move until End clears it.
 */
#include "windows/skin/window_drag.h"

#include <QWidget>
#include <QWindow>

namespace qv::windows::skin {

void WindowDrag::Start(QWidget& window, QPoint pointerOnScreen) {
  offset_.reset();
  QWindow* handle = window.windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  offset_ = window.pos() - pointerOnScreen;
}

void WindowDrag::Follow(QWidget& window, QPoint pointerOnScreen) const {
  if (offset_) window.move(pointerOnScreen + *offset_);
}

}  // namespace qv::windows::skin
