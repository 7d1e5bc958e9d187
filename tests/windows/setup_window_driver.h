#pragma once
// Using the class set-up window as a person does: pasting and typing into its
// boxes, clicking "确认" through the window system and answering the message
// boxes that follow; and looking at what a save left in the data folder.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_lock.h"
#include "support/fake_program.h"
#include "support/loop_script.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"
#include "text/encoding.h"
#include "windows/setup_window_layout.h"
#include "windows/window_names.h"

namespace qv::test {

inline QWidget* SetupWindow() { return runtime::FindOpenWindow(windows::kClassSetupWindow); }

inline QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Widget = QWidget>
Widget* SetupControl(std::string_view name) {
  QWidget* window = SetupWindow();
  return window == nullptr ? nullptr
                           : window->findChild<Widget*>(Utf8(name), Qt::FindDirectChildrenOnly);
}

// A click as the window system delivers it, so that a blocked window ignores it.
inline void ClickThroughWindowSystem(QWidget& control) {
  QTest::mouseClick(control.window()->windowHandle(), Qt::LeftButton, {},
                    control.mapTo(control.window(), control.rect().center()));
}

// Clicks into the box and replaces its content by pasting `utf8` from the
// clipboard with Ctrl+V.
inline void PasteInto(std::string_view box, std::string_view utf8) {
  QWidget* control = SetupControl(box);
  ClickThroughWindowSystem(*control);
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(control, Qt::Key_Delete);
  if (utf8.empty()) return;
  QApplication::clipboard()->setText(Utf8(utf8));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

// Types `utf8` at the end of what the box holds: key by key, or as the input
// method commits it when it holds characters that no key gives.
inline void TypeInto(std::string_view box, std::string_view utf8) {
  QWidget* control = SetupControl(box);
  ClickThroughWindowSystem(*control);
  QTest::keyClick(control, Qt::Key_End);
  QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
  const QString text = Utf8(utf8);
  if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
    QTest::keyClicks(control, text);
    return;
  }
  QInputMethodEvent input;
  input.setCommitString(text);
  QApplication::sendEvent(control, &input);
}

// The three boxes filled by pasting.
inline void Fill(std::string_view name, std::string_view size, std::string_view rows) {
  PasteInto(windows::kClassNameBox, name);
  PasteInto(windows::kClassSizeBox, size);
  PasteInto(windows::kRosterBox, rows);
}

// What a control of the set-up window shows, as UTF-8.
inline std::string ShownInSetup(std::string_view control) {
  return text::GbkToUtf8(runtime::GetText(windows::kClassSetupWindow, control).value_or("?"))
      .value_or("?");
}

// Returns once the handler has run, message boxes and all.
inline void ClickSave() { ClickThroughWindowSystem(*SetupControl(windows::kSaveClassButton)); }

struct SeenBox {
  std::string title;  // UTF-8
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool setupWindowShown = false;  // the set-up window was open behind it
};

// Answers every message box that opens, as a person would: a Yes/No box with
// `yesNoAnswer`, any other with OK; and remembers what each showed.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton yesNoAnswer = QMessageBox::No)
      : yesNoAnswer_(yesNoAnswer) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }

  const std::vector<SeenBox>& seen() const { return seen_; }
  std::vector<std::string> titles() const {
    std::vector<std::string> titles;
    for (const SeenBox& box : seen_) titles.push_back(box.title);
    return titles;
  }

 private:
  void Poll() {
    QMessageBox* box = OpenMessageBox();
    if (box == nullptr || box == answered_ || !box->isVisible()) return;
    answered_ = box;
    seen_.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
                     box->standardButtons(),
                     SetupWindow() != nullptr && SetupWindow()->isVisible()});
    QAbstractButton* button = box->button(QMessageBox::Ok);
    if (button == nullptr) button = box->button(yesNoAnswer_);
    QTest::mouseClick(button, Qt::LeftButton);
    if (answered_ != nullptr) ExpectClosedSoon(*answered_, "its answer");
  }

  QMessageBox::StandardButton yesNoAnswer_;
  QPointer<QMessageBox> answered_;
  std::vector<SeenBox> seen_;
  QTimer timer_;
};

enum class SetupSession {
  NotDriven,       // it did not open, or the actions did not get to run
  ClosedByItself,  // the actions closed it, e.g. through a handler
  LeftOpen,        // still open after the actions: closed with Esc then
};

// Opens the set-up window modally, as the settings button does, and runs
// `actions` in it once it is active. Returns once the window has gone.
inline SetupSession WithSetupWindow(const std::function<void()>& actions) {
  bool leftOpen = false;
  LoopScript script({[&] {
    if (SetupWindow() == nullptr || !QTest::qWaitForWindowActive(SetupWindow())) return false;
    actions();
    QWidget* window = SetupWindow();
    leftOpen = window != nullptr && window->isVisible();
    if (leftOpen) {
      // A message box that has gone leaves no window active here.
      QApplication::setActiveWindow(window);
      QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
      if (window->isVisible()) window->close();  // never hang on a failed test
    }
    return true;
  }});
  if (!runtime::LoadWindowModally(windows::kClassSetupWindow) || !script.Done()) {
    return SetupSession::NotDriven;
  }
  return leftOpen ? SetupSession::LeftOpen : SetupSession::ClosedByItself;
}

// Every entry of a folder with its bytes ("<folder>" for a folder); nullopt
// when the folder is missing. The lock file, which the first save that takes
// the lock makes and none removes, is left out.
using FolderContent = std::optional<std::map<std::string, std::string>>;

inline FolderContent ContentOf(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) return std::nullopt;
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() == platform::kFolderLockFileName) continue;
    entries[entry.path().filename().string()] =
        entry.is_directory() ? "<folder>" : ReadFileBytes(entry.path()).value_or("<unreadable>");
  }
  return entries;
}

}  // namespace qv::test
