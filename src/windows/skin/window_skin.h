#pragma once
// The window skin 窗口EX: takes over its window's frame and paints the whole
// window under every other control - the light-blue title band with the icon,
// the title and the caption buttons, the thin frame and the white body. A
// press in the band outside the caption buttons moves the window.

#include <QFont>
#include <QString>
#include <QWidget>

#include "windows/skin/caption_buttons.h"
#include "windows/skin/glow_text.h"
#include "windows/skin/window_drag.h"
#include "windows/skin/window_placement.h"

namespace qv::windows::skin {

class WindowSkin final : public QWidget {
 public:
  // Made before `window` is first shown: removes its native caption and
  // border (its outer size stays) and names it after `title` for assistive
  // tools. The skin covers the window from then on, whatever its size.
  WindowSkin(QWidget& window, QString title);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CoverWindow();
  void UpdateBand();
  void Act(CaptionButton button);

  QWidget& window_;
  QString title_;
  QFont titleFont_;
  GlowText titleText_;
  CaptionButtons captionButtons_;
  WindowPlacement placement_;
  WindowDrag drag_;
};

}  // namespace qv::windows::skin
