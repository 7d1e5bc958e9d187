#pragma once
// The skinned push button 按钮EX: a face picture chosen by the button's state,
// fitted to its size, with the caption glowing over it. A click needs the
// press and the release on the button without the pointer leaving it between
// them; a press the pointer takes off the button is given up.

#include <QAbstractButton>
#include <QFont>

#include "windows/skin/glow_text.h"

namespace qv::windows::skin {

class SkinButton final : public QAbstractButton {
 public:
  explicit SkinButton(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetPointerOver(bool over);

  bool pointerOver_ = false;
  bool pressGivenUp_ = false;  // the pointer left while the button was held
  GlowText caption_;
};

}  // namespace qv::windows::skin
