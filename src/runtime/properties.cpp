/*
 * Resolves a window name and a control name to a live Qt object, then reads or writes a property
 * according to the object's Qt class. ControlOf finds the window through FindWindow and then its
 * direct child by object name. ControlAs also requires one Qt class and reports the property as
 * missing when the object has another class. Texts cross this boundary as GBK: reads convert with
 * QStringToGbk and writes with GbkToQString, and multi-line controls also convert their line
 * breaks. Each lookup failure is reported through platform::RuntimeFailure.
 */
#include "runtime/properties.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "platform/runtime_failure.h"
#include "runtime/gbk_qstring.h"
#include "runtime/timer_period.h"
#include "runtime/window.h"

namespace qv::runtime {
namespace {

std::string Describe(std::string_view window, std::string_view control) {
  return std::string(control) + " of " + std::string(window);
}

QObject& ControlOf(std::string_view window, std::string_view control) {
  Window* open = FindWindow(window);
  if (open == nullptr) {
    platform::RuntimeFailure(FailureMessage("The window " + std::string(window) +
                                            " is not loaded."));
  }
  // Only direct children of the window are searched, so a control placed inside another widget is
  // not found by its name.
  auto* found = open->findChild<QObject*>(Utf8ToQString(control), Qt::FindDirectChildrenOnly);
  if (found == nullptr) {
    platform::RuntimeFailure(FailureMessage("There is no control " + Describe(window, control) +
                                            "."));
  }
  return *found;
}

[[noreturn]] void NoSuchProperty(std::string_view window, std::string_view control,
                                 std::string_view property) {
  platform::RuntimeFailure(FailureMessage("The control " + Describe(window, control) +
                                          " has no " + std::string(property) + "."));
}

template <typename Control>
Control& ControlAs(std::string_view window, std::string_view control,
                   std::string_view property) {
  // Both "not that class" and "not found" end in a failure; the first names the property that was
  // asked for.
  auto* typed = qobject_cast<Control*>(&ControlOf(window, control));
  if (typed == nullptr) NoSuchProperty(window, control, property);
  return *typed;
}

}  // namespace

std::optional<std::string> GetText(std::string_view window, std::string_view control) {
  QObject& found = ControlOf(window, control);
  // The casts are tried in turn and the first class that matches decides. A combo box's
  // currentIndex is -1 when no item is chosen, and that gives the empty text.
  if (auto* combo = qobject_cast<QComboBox*>(&found)) {
    return QStringToGbk(combo->currentIndex() < 0 ? QString() : combo->currentText());
  }
  if (auto* lines = qobject_cast<QPlainTextEdit*>(&found)) {
    // The plain text holds LF breaks; they are turned into CR LF before the GBK conversion.
    return QStringToGbk(WithCrLf(lines->toPlainText()));
  }
  if (auto* line = qobject_cast<QLineEdit*>(&found)) return QStringToGbk(line->text());
  if (auto* label = qobject_cast<QLabel*>(&found)) return QStringToGbk(WithCrLf(label->text()));
  if (auto* button = qobject_cast<QAbstractButton*>(&found)) return QStringToGbk(button->text());
  // Any other class, a timer for example, has no text.
  NoSuchProperty(window, control, "text");
}

void SetText(std::string_view window, std::string_view control, std::string_view gbkText) {
  QObject& found = ControlOf(window, control);
  // The text is converted once before the class dispatch. Only a multi-line edit and a label get
  // their CR LF breaks turned back into line feeds.
  const QString text = GbkToQString(gbkText);
  if (auto* lines = qobject_cast<QPlainTextEdit*>(&found)) {
    lines->setPlainText(WithLineFeeds(text));
  } else if (auto* line = qobject_cast<QLineEdit*>(&found)) {
    line->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(&found)) {
    label->setText(WithLineFeeds(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(&found)) {
    button->setText(text);
  } else {
    // A combo box ends here, because its text can be read but not written.
    NoSuchProperty(window, control, "writable text");
  }
}

void AddItem(std::string_view window, std::string_view control, std::string_view gbkItem) {
  auto& combo = ControlAs<QComboBox>(window, control, "list");
  // Example: an empty list has index -1 and addItem makes it 0, so it is set back to -1. A list
  // whose item 2 is chosen keeps 2.
  const int chosen = combo.currentIndex();
  combo.addItem(GbkToQString(gbkItem));
  // QComboBox chooses the first item added; a Windows list does not.
  if (chosen < 0) combo.setCurrentIndex(-1);
}

void SetFocus(std::string_view window, std::string_view control) {
  // Any widget qualifies; a timer or another object that is not a widget fails as having no focus.
  ControlAs<QWidget>(window, control, "focus").setFocus(Qt::OtherFocusReason);
}

std::int32_t GetTimerPeriod(std::string_view window, std::string_view control) {
  // Only a QTimer child has a period, and reading it is left to timer_period.
  return ReadTimerPeriod(ControlAs<QTimer>(window, control, "period"));
}

void SetTimerPeriod(std::string_view window, std::string_view control,
                    std::int32_t milliseconds) {
  WriteTimerPeriod(ControlAs<QTimer>(window, control, "period"), milliseconds);
}

}  // namespace qv::runtime
