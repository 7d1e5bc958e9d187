#pragma once
// Using the main window as a person does: clicking its controls through the
// window system (so a blocked window does not get the click), choosing a
// class with the keys of the drop-down, and reading what the controls show.

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWindow>

#include <string>
#include <string_view>

#include "support/loop_script.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"
#include "text/encoding.h"
#include "windows/main_window_layout.h"
#include "windows/window_names.h"

namespace qv::test {

inline QWidget* MainWindow() { return runtime::FindOpenWindow(windows::kMainWindow); }

template <typename Widget = QWidget>
Widget* MainControl(std::string_view name) {
  QWidget* window = MainWindow();
  return window == nullptr
             ? nullptr
             : window->findChild<Widget*>(QString::fromUtf8(name.data(),
                                                            static_cast<qsizetype>(name.size())),
                                          Qt::FindDirectChildrenOnly);
}

inline QPoint CentreInWindow(const QWidget& control) {
  return control.mapTo(control.window(), control.rect().center());
}

// A click on the main window's control as the window system delivers it.
inline void ClickControl(std::string_view name) {
  QWidget* control = MainControl(name);
  QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {},
                    CentreInWindow(*control));
}

// Chooses the drop-down's item with the arrow keys, as from the keyboard.
// Callers check the choice: the keys cannot go back to no item chosen.
inline void ChooseClass(int index) {
  auto* box = MainControl<QComboBox>(windows::kClassBox);
  for (int presses = box->count(); presses > 0 && box->currentIndex() != index; --presses) {
    QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  }
}

// The text a control of the main window shows.
inline QString Shown(std::string_view control) {
  return QString::fromStdString(
      text::GbkToUtf8(runtime::GetText(windows::kMainWindow, control).value_or("?"))
          .value_or("?"));
}

inline int DrawPeriod() { return runtime::GetTimerPeriod(windows::kMainWindow, windows::kDrawTimer); }

// The class list file's content with the stored value `utf8List`.
inline std::string ClassListFile(const std::string& utf8List) {
  return text::Gbk("[程序配置]\r\n班级名=" + utf8List + "\r\n");
}

}  // namespace qv::test
