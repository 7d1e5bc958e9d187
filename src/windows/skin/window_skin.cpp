/*
 * Turns its parent into a frameless skinned window. The skin is a child widget kept over the
 * parent's whole rect, painting the band, frame, icon, glowing title and caption buttons. An event
 * filter on the parent re-covers the window on resize and passes state changes to WindowPlacement.
 * The skin's own mouse events go either to CaptionButtons, whose released button Act carries out,
 * or to a title-band drag through WindowDrag. Repaints for button feedback cover only the band.
 */
#include "windows/skin/window_skin.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

#include "runtime/fonts.h"
#include "windows/skin/skin_look.h"
#include "windows/skin/skin_pictures.h"

namespace qv::windows::skin {

WindowSkin::WindowSkin(QWidget& window, QString title)
    : QWidget(&window),
      window_(window),
      title_(std::move(title)),
      titleFont_(runtime::MakeFont(kTitleFont)),
      placement_(window) {
  // Alone: Qt drops the frameless hint again when caption-button hints remain.
  window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
  window.setAccessibleName(title_);
  // paintEvent fills the whole rect first, so Qt need not clear the background beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking delivers moves with no button held, so hovering over the caption buttons lights them.
  setMouseTracking(true);
  window.installEventFilter(this);
  CoverWindow();
}

void WindowSkin::CoverWindow() {
  // The check stops setGeometry from running again inside the move and resize events it raises
  // itself.
  if (geometry() != window_.rect()) setGeometry(window_.rect());
}

bool WindowSkin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Resize) CoverWindow();
    if (event->type() == QEvent::WindowStateChange) {
      placement_.StateChanged();
      UpdateBand();  // the maximise or restore glyph
    }
  }
  // The event is passed on, never consumed.
  return QWidget::eventFilter(watched, event);
}

// Whoever places the skin (the window builder does, from its row), it goes
// back over the whole window.
void WindowSkin::moveEvent(QMoveEvent*) { CoverWindow(); }
void WindowSkin::resizeEvent(QResizeEvent*) { CoverWindow(); }

void WindowSkin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width();
  const int h = height();
  painter.fillRect(rect(), kBodyColour);
  painter.fillRect(0, 0, w, kBandHeight, kSkinBlue);
  // The side and bottom frame lines start below the band, which forms the top edge.
  painter.fillRect(0, kBandHeight, kFrameWidth, h - kBandHeight, kSkinBlue);
  painter.fillRect(w - kFrameWidth, kBandHeight, kFrameWidth, h - kBandHeight, kSkinBlue);
  painter.fillRect(0, h - kFrameWidth, w, kFrameWidth, kSkinBlue);

  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(kIconLeft, (kBandHeight - kIconSize) / 2, BandIcon());
  // The title box ends 4 pixels before the minimise square. In a window 209 wide that is x 115,
  // leaving a box 87 wide.
  const int titleRight = CaptionButtons::Place(CaptionButton::Minimise, w).left() - 4;
  titleText_.Draw(painter, QRect(kTitleLeft, 0, titleRight - kTitleLeft, kBandHeight),
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_,
                  titleFont_, kTitleColour);
  captionButtons_.Paint(painter, w, window_.isMaximized());
}

void WindowSkin::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  // A press on a caption button never starts a drag.
  if (captionButtons_.Press(point, width())) {
    UpdateBand();
  } else if (point.y() < kBandHeight && !window_.isMaximized()) {
    // A maximised window keeps its place: moved, it would hang off its screen.
    drag_.Start(window_, event->globalPosition().toPoint());
  }
}

void WindowSkin::mouseMoveEvent(QMouseEvent* event) {
  // When the window system has taken over the move, Follow has no offset and does nothing.
  if (event->buttons() & Qt::LeftButton) drag_.Follow(window_, event->globalPosition().toPoint());
  if (captionButtons_.Move(event->position().toPoint(), width())) UpdateBand();
}

void WindowSkin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  drag_.End();
  const std::optional<CaptionButton> button =
      captionButtons_.Release(event->position().toPoint(), width());
  // The band is repainted even when nothing acts, to clear the held look.
  UpdateBand();
  if (button) Act(*button);
}

void WindowSkin::leaveEvent(QEvent*) {
  captionButtons_.Leave();
  UpdateBand();
}

void WindowSkin::UpdateBand() { update(0, 0, width(), kBandHeight); }

void WindowSkin::Act(CaptionButton button) {
  switch (button) {
    case CaptionButton::Minimise: placement_.Minimise(); break;
    case CaptionButton::MaximiseRestore: placement_.MaximiseOrRestore(); break;
    case CaptionButton::Close: window_.close(); break;
  }
}

}  // namespace qv::windows::skin
