#pragma once
// The three caption buttons at the right end of the title band: where they
// lie, how they look, and which one a press and release act on. A button acts
// when the left button is released over the same button it was pressed on.

#include <QPoint>
#include <QRect>

#include <optional>

class QPainter;

namespace qv::windows::skin {

enum class CaptionButton { Minimise, MaximiseRestore, Close };

class CaptionButtons {
 public:
  // The square of `button` in a window `windowWidth` pixels wide.
  static QRect Place(CaptionButton button, int windowWidth);

  // The button under `point`, if any.
  static std::optional<CaptionButton> At(QPoint point, int windowWidth);

  // Pointer events in the skin's coordinates. Press gives whether it landed on
  // a button; Move whether the pointer went onto or off a button; Release the
  // button to act on, if any.
  bool Press(QPoint point, int windowWidth);
  bool Move(QPoint point, int windowWidth);
  std::optional<CaptionButton> Release(QPoint point, int windowWidth);
  void Leave();

  // `maximised` shows the restore glyph instead of the maximise one.
  void Paint(QPainter& painter, int windowWidth, bool maximised) const;

 private:
  std::optional<CaptionButton> underPointer_;
  std::optional<CaptionButton> held_;
};

}  // namespace qv::windows::skin
