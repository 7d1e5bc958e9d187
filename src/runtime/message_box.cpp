#include "runtime/message_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

#include <string>

#include "platform/runtime_failure.h"
#include "runtime/gbk_qstring.h"

namespace qv::runtime {
namespace {

constexpr unsigned kButtonMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;

std::optional<QMessageBox::Icon> IconOf(unsigned flags) {
  switch (flags & kIconMask) {
    case 0: return QMessageBox::NoIcon;
    case kMbIconError: return QMessageBox::Critical;
    case kMbIconQuestion: return QMessageBox::Question;
    case kMbIconWarning: return QMessageBox::Warning;
    case kMbIconInformation: return QMessageBox::Information;
    default: return std::nullopt;
  }
}

std::optional<QMessageBox::StandardButtons> ButtonsOf(unsigned flags) {
  switch (flags & kButtonMask) {
    case kMbOk: return QMessageBox::Ok;
    case kMbYesNo: return QMessageBox::Yes | QMessageBox::No;
    default: return std::nullopt;
  }
}

// Without a Cancel button only an OK box can be dismissed by Esc or its close
// button; QMessageBox would take No for them.
class AnswerBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (MustBeAnswered() && event->matches(QKeySequence::Cancel)) return;
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (MustBeAnswered()) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  bool MustBeAnswered() const { return button(QMessageBox::Ok) == nullptr; }
};

}  // namespace

int MessageBox(std::string_view gbkText, unsigned flags, std::string_view gbkTitle) {
  const std::optional<QMessageBox::Icon> icon = IconOf(flags);
  const std::optional<QMessageBox::StandardButtons> buttons = ButtonsOf(flags);
  if (!icon || !buttons || (flags & ~(kButtonMask | kIconMask)) != 0) {
    platform::RuntimeFailure(
        FailureMessage("A message box cannot have the flags " + std::to_string(flags) + "."));
  }

  AnswerBox box(*icon, GbkToQString(gbkTitle), GbkToQString(gbkText), *buttons);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton((flags & kButtonMask) == kMbYesNo ? QMessageBox::Yes : QMessageBox::Ok);
  box.exec();

  const QAbstractButton* pressed = box.clickedButton();
  if (pressed == nullptr) return 0;
  if (pressed == box.button(QMessageBox::Yes)) return kIdYes;
  if (pressed == box.button(QMessageBox::No)) return kIdNo;
  return kIdOk;
}

}  // namespace qv::runtime
