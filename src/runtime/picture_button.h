#pragma once
// A push button that shows a picture, centred, instead of its caption. The
// caption stays its text (read, written and given to accessibility).

#include <QPixmap>
#include <QPushButton>

namespace qv::runtime {

class PictureButton final : public QPushButton {
 public:
  PictureButton(QPixmap picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace qv::runtime
