#pragma once
// Moving a window by a press in its title band: the window system moves it
// where it can (it then follows the pointer until the button is released);
// elsewhere the window follows the pointer's moves by hand.

#include <QPoint>

#include <optional>

class QWidget;

namespace qv::windows::skin {

class WindowDrag {
 public:
  // A press at `pointerOnScreen` starts a move of `window`.
  void Start(QWidget& window, QPoint pointerOnScreen);

  // The pointer, with the button still held, is at `pointerOnScreen`.
  void Follow(QWidget& window, QPoint pointerOnScreen) const;

  void End() { offset_.reset(); }

 private:
  std::optional<QPoint> offset_;  // window place minus pointer place, moving by hand
};

}  // namespace qv::windows::skin
