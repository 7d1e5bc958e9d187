#pragma once
// The hyperlink box: a one-line text that changes colour under the pointer and
// reports a left-button press. It opens nothing itself.

#include <QColor>
#include <QLabel>

#include <functional>
#include <optional>

namespace qv::runtime {

class HyperlinkLabel final : public QLabel {
 public:
  // x and y from the control's top-left corner; keys: Ctrl 1, Shift 2, Alt 4.
  using PressHandler = std::function<void(int x, int y, int keyState)>;

  explicit HyperlinkLabel(QWidget* parent);

  // The text colours: normal, and while the pointer is over the control.
  void SetColours(std::optional<QColor> normal, std::optional<QColor> hover);
  void SetPressHandler(PressHandler handler) { onPress_ = std::move(handler); }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ShowTextColour(const std::optional<QColor>& colour);

  std::optional<QColor> normal_;
  std::optional<QColor> hover_;
  PressHandler onPress_;
};

}  // namespace qv::runtime
