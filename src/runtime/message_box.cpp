#include "runtime/message_box.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QIcon>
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

// The captions a Chinese Windows gives its boxes' buttons; "&" marks the
// access key, pressed with or without Alt. Set here rather than through a
// translation, so they hold in any locale.
void UseWindowsCaptions(QMessageBox& box) {
  struct Caption {
    QMessageBox::StandardButton button;
    QString text;
  };
  const Caption captions[] = {
      {QMessageBox::Ok, QStringLiteral("确定")},
      {QMessageBox::Yes, QStringLiteral("是(&Y)")},
      {QMessageBox::No, QStringLiteral("否(&N)")},
  };
  for (const Caption& caption : captions) {
    if (QAbstractButton* button = box.button(caption.button)) {
      button->setText(caption.text);
      button->setIcon(QIcon());  // some platform themes put pictures on them
    }
  }
}

// A title bar with only a close button. An X11 window manager draws the frame
// and cannot grey a button out, so a box that must be answered asks for no
// close button at all; its closeEvent ignores a close that comes anyway.
Qt::WindowFlags TitleBarOf(bool canBeClosed) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (canBeClosed) flags |= Qt::WindowCloseButtonHint;
  return flags;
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
  const bool yesNo = (flags & kButtonMask) == kMbYesNo;
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);  // resets the window flags
  box.setWindowFlags(TitleBarOf(!yesNo));
  UseWindowsCaptions(box);
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  box.exec();

  const QAbstractButton* pressed = box.clickedButton();
  if (pressed == nullptr) return 0;
  if (pressed == box.button(QMessageBox::Yes)) return kIdYes;
  if (pressed == box.button(QMessageBox::No)) return kIdNo;
  return kIdOk;
}

}  // namespace qv::runtime
