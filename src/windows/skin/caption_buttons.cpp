/*
 * Lays out the three caption buttons as 30-pixel squares flush with the right end of the band. Two
 * pieces of state are tracked: the button under the pointer and the button the press landed on.
 * Press, Move, Release and Leave update them from pointer events, and Paint reads them to choose a
 * hover or held fill before drawing each glyph. Release yields a button only when the pointer is
 * back over the one it was pressed on; the caller carries out the action.
 */
#include "windows/skin/caption_buttons.h"

#include <QPainter>
#include <QPen>

#include <utility>

#include "windows/skin/skin_look.h"

namespace qv::windows::skin {
namespace {

// The order matches the enum values, which Place uses to count squares from the right.
constexpr CaptionButton kButtons[] = {CaptionButton::Minimise, CaptionButton::MaximiseRestore,
                                      CaptionButton::Close};

// Glyphs inside a 30 x 30 square, about 10 pixels across, centred.
void PaintGlyph(QPainter& painter, CaptionButton button, const QRect& square, bool maximised) {
  painter.save();
  painter.translate(square.topLeft());
  painter.setPen(QPen(kGlyphColour, 1));
  painter.setBrush(Qt::NoBrush);
  switch (button) {
    case CaptionButton::Minimise:
      painter.fillRect(10, 15, 10, 1, kGlyphColour);
      break;
    case CaptionButton::MaximiseRestore:
      if (maximised) {
        // The back window shows only above and right of the front one.
        painter.drawPolyline(QPolygon({{12, 11}, {12, 9}, {20, 9}, {20, 17}, {18, 17}}));
        painter.drawRect(10, 11, 8, 8);
      } else {
        painter.drawRect(10, 10, 9, 9);
      }
      break;
    case CaptionButton::Close:
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(kGlyphColour, 1.3));
      painter.drawLine(QPointF(10, 10), QPointF(20, 20));
      painter.drawLine(QPointF(20, 10), QPointF(10, 20));
      break;
  }
  painter.restore();
}

}  // namespace

QRect CaptionButtons::Place(CaptionButton button, int windowWidth) {
  // Minimise is 0, so it lies three squares from the right, and close, 2, lies one square from it.
  // In a window 209 wide, close starts at x 179 and minimise at x 119.
  const int fromRight = 3 - static_cast<int>(button);
  return {windowWidth - fromRight * kCaptionButtonSize, 0, kCaptionButtonSize,
          kCaptionButtonSize};
}

std::optional<CaptionButton> CaptionButtons::At(QPoint point, int windowWidth) {
  for (const CaptionButton button : kButtons) {
    if (Place(button, windowWidth).contains(point)) return button;
  }
  return std::nullopt;
}

bool CaptionButtons::Press(QPoint point, int windowWidth) {
  held_ = At(point, windowWidth);
  underPointer_ = held_;
  return held_.has_value();
}

bool CaptionButtons::Move(QPoint point, int windowWidth) {
  // std::exchange stores the new button and returns the old one. The result therefore tells the
  // caller whether the band needs repainting.
  const std::optional<CaptionButton> before = std::exchange(underPointer_, At(point, windowWidth));
  return before != underPointer_;
}

std::optional<CaptionButton> CaptionButtons::Release(QPoint point, int windowWidth) {
  const std::optional<CaptionButton> pressed = held_;
  held_.reset();
  underPointer_ = At(point, windowWidth);
  // A release off every button, or over a different button, gives nothing. When nothing was held,
  // both sides are empty and the result is empty as well.
  return pressed == underPointer_ ? pressed : std::nullopt;
}

void CaptionButtons::Leave() { underPointer_.reset(); }

void CaptionButtons::Paint(QPainter& painter, int windowWidth, bool maximised) const {
  for (const CaptionButton button : kButtons) {
    const QRect square = Place(button, windowWidth);
    const bool pointerOver = underPointer_ == button;
    // While one is held, only that one reacts, and only with the pointer on it.
    const bool lit = pointerOver && (!held_ || held_ == button);
    // The held fill shows only while the pointer is on the very button that was pressed.
    const bool held = lit && held_ == button;
    if (lit) {
      if (button == CaptionButton::Close) {
        painter.fillRect(square, held ? kCloseHeld : kCloseHover);
      } else {
        painter.fillRect(square, held ? kHeldVeil : kHoverVeil);
      }
    }
    PaintGlyph(painter, button, square, maximised);
  }
}

}  // namespace qv::windows::skin
