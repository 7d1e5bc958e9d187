/*
 * Paints the skinned button from its state and changes Qt's press handling so that a press dragged
 * off the button is dropped for good. Enter, leave, move and release keep pointerOver_ current.
 * mouseMoveEvent clears the down state once a held pointer leaves and sets pressGivenUp_, so later
 * moves back over the button do not press it again. Every press and every release clears that
 * flag.
 */
#include "windows/skin/skin_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "runtime/fonts.h"
#include "windows/skin/skin_look.h"
#include "windows/skin/skin_pictures.h"

namespace qv::windows::skin {

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent) {
  setFont(runtime::MakeFont(kButtonCaptionFont));
  QPalette palette = this->palette();
  palette.setColor(QPalette::ButtonText, kButtonCaptionColour);
  setPalette(palette);
}

void SkinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Disabled outranks pressed, and pressed outranks hover.
  ButtonFace face = ButtonFace::Normal;
  if (!isEnabled()) {
    face = ButtonFace::Disabled;
  } else if (isDown()) {
    face = ButtonFace::Pressed;
  } else if (pointerOver_) {
    face = ButtonFace::PointerOver;
  }
  DrawButtonFace(painter, rect(), face);
  caption_.Draw(painter, rect(), Qt::AlignCenter | Qt::TextSingleLine, text(), font(),
                palette().color(QPalette::ButtonText));
}

void SkinButton::SetPointerOver(bool over) {
  // Repaints only on a real change.
  if (over == pointerOver_) return;
  pointerOver_ = over;
  update();
}

void SkinButton::enterEvent(QEnterEvent* event) {
  SetPointerOver(true);
  QAbstractButton::enterEvent(event);
}

void SkinButton::leaveEvent(QEvent* event) {
  SetPointerOver(false);
  QAbstractButton::leaveEvent(event);
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
  pressGivenUp_ = false;
  QAbstractButton::mousePressEvent(event);
}

// While the button is held the pointer is grabbed, so no leave comes until the
// release: whether it is over the button follows from its moves.
void SkinButton::mouseMoveEvent(QMouseEvent* event) {
  const bool over = rect().contains(event->position().toPoint());
  SetPointerOver(over);
  // Once the press is given up, the base class sees no further moves, so returning over the button
  // leaves it up.
  if (pressGivenUp_) return;
  if (isDown() && !over) {
    pressGivenUp_ = true;
    setDown(false);
    return;
  }
  QAbstractButton::mouseMoveEvent(event);
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
  pressGivenUp_ = false;
  // Released with the button no longer down: no click.
  QAbstractButton::mouseReleaseEvent(event);
  // Set after the base handler, which emits clicked for a release while the button is down, so it
  // matches where the release landed.
  SetPointerOver(rect().contains(event->position().toPoint()));
}

}  // namespace qv::windows::skin
