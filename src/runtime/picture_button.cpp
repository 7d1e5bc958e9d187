#include "runtime/picture_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <utility>

namespace qv::runtime {

PictureButton::PictureButton(QPixmap picture, QWidget* parent)
    : QPushButton(parent), picture_(std::move(picture)) {}

void PictureButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  // Uses the logical size so that a high-DPI pixmap is centred; a 100-pixel picture in a 120-pixel
  // button starts at x = 10.
  const QSize size = picture_.deviceIndependentSize().toSize();
  painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture_);
}

}  // namespace qv::runtime
