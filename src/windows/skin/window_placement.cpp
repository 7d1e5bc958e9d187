/*
 * Carries out the caption buttons' window changes and then restores a fixed-size window.
 * MaximiseOrRestore saves the geometry and size limits and lifts the maximum size before
 * maximising. StateChanged puts them back once the window is no longer minimised, maximised or
 * full screen.
 */
#include "windows/skin/window_placement.h"

#include <QWidget>

namespace qv::windows::skin {

void WindowPlacement::Minimise() { window_.showMinimized(); }

void WindowPlacement::MaximiseOrRestore() {
  if (window_.isMinimized() || window_.isMaximized()) {
    window_.showNormal();
    return;
  }
  normal_ = Normal{window_.geometry(), window_.minimumSize(), window_.maximumSize()};
  window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window_.showMaximized();
}

void WindowPlacement::StateChanged() {
  if (!normal_) return;
  if (window_.windowState() &
      (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
    return;
  }
  // The saved state is cleared before it is applied, so any state change raised while applying it
  // finds nothing left to restore.
  const Normal normal = *normal_;
  normal_.reset();
  window_.setMinimumSize(normal.minimumSize);
  window_.setMaximumSize(normal.maximumSize);
  window_.setGeometry(normal.geometry);
}

}  // namespace qv::windows::skin
