/*
 * A plain-text QLabel that changes its text colour on pointer enter and leave. It passes a
 * left-button press, with its place and modifier keys, to a stored handler. Every colour change
 * goes through ShowTextColour, which sets only WindowText.
 */
#include "runtime/hyperlink_label.h"

#include <QMouseEvent>
#include <QPointer>

namespace qv::runtime {
namespace {

// Adds up the Windows key-state bits, so Ctrl with Shift gives 1 + 2 = 3.
int KeyStateOf(Qt::KeyboardModifiers modifiers) {
  int keys = 0;
  if (modifiers & Qt::ControlModifier) keys += 1;
  if (modifiers & Qt::ShiftModifier) keys += 2;
  if (modifiers & Qt::AltModifier) keys += 4;
  return keys;
}

}  // namespace

HyperlinkLabel::HyperlinkLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

void HyperlinkLabel::SetColours(std::optional<QColor> normal, std::optional<QColor> hover) {
  normal_ = normal;
  hover_ = hover;
  // If the pointer is already over the label and a hover colour exists, that colour shows at once.
  ShowTextColour(underMouse() && hover_ ? hover_ : normal_);
}

void HyperlinkLabel::enterEvent(QEnterEvent* event) {
  if (hover_) ShowTextColour(hover_);
  QLabel::enterEvent(event);
}

void HyperlinkLabel::leaveEvent(QEvent* event) {
  ShowTextColour(normal_);
  QLabel::leaveEvent(event);
}

void HyperlinkLabel::mousePressEvent(QMouseEvent* event) {
  // The press is reported before the control handles it; the handler may run
  // a modal window, during which this control could go away.
  QPointer<HyperlinkLabel> self(this);
  if (event->button() == Qt::LeftButton && onPress_) {
    const QPoint place = event->position().toPoint();
    onPress_(place.x(), place.y(), KeyStateOf(event->modifiers()));
  }
  if (self) QLabel::mousePressEvent(event);
}

void HyperlinkLabel::ShowTextColour(const std::optional<QColor>& colour) {
  // An absent colour leaves the current palette unchanged.
  if (!colour) return;
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, *colour);
  setPalette(palette);
}

}  // namespace qv::runtime
