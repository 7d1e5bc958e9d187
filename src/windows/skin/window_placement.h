#pragma once
// Minimising, maximising and restoring a skinned window from its caption
// buttons. A window of fixed size is maximised too: its size limits are lifted
// while it is maximised, and once it is back to normal it gets its limits, its
// size and its place from before again.

#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace qv::windows::skin {

class WindowPlacement {
 public:
  explicit WindowPlacement(QWidget& window) : window_(window) {}

  void Minimise();

  // Minimised or maximised: back to normal; otherwise maximised. The window
  // system may carry the change out later.
  void MaximiseOrRestore();

  // Call on every change of the window's state, whoever made it.
  void StateChanged();

 private:
  struct Normal {
    QRect geometry;
    QSize minimumSize;
    QSize maximumSize;
  };

  QWidget& window_;
  std::optional<Normal> normal_;  // kept while the window is maximised by us
};

}  // namespace qv::windows::skin
