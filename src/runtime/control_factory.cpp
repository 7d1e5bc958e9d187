/*
 * Builds each control of a window from its layout row. CreateControl picks a maker by the row's
 * type. Each maker creates the Qt object with the window as its parent, sets what the type needs,
 * wires the row's handlers, and then applies the common settings. A row that cannot be built ends
 * the program through BadRow.
 */
#include "runtime/control_factory.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>

#include <limits>
#include <string>

#include "platform/runtime_failure.h"
#include "runtime/control_settings.h"
#include "runtime/drop_down_list.h"
#include "runtime/gbk_qstring.h"
#include "runtime/handler_dispatch.h"
#include "runtime/hyperlink_label.h"
#include "runtime/picture_button.h"
#include "runtime/timer_period.h"

namespace qv::runtime {
namespace {

// Never returns: RuntimeFailure reports the control's and window's names and ends the process.
[[noreturn]] void BadRow(const Window& window, const ControlRow& row, std::string_view what) {
  platform::RuntimeFailure(FailureMessage("The control " + std::string(row.name) + " of " +
                                          window.Name() + " " + std::string(what) + "."));
}

// The row's UTF-8 content, with its line breaks made into line feeds for Qt.
QString ContentOf(const ControlRow& row) { return WithLineFeeds(Utf8ToQString(row.content)); }

// A Sunken border gives a sunken styled panel; any other border gives no frame.
void SetFrame(QFrame& frame, Border border) {
  frame.setFrameStyle(border == Border::Sunken ? QFrame::StyledPanel | QFrame::Sunken
                                               : QFrame::NoFrame);
}

void BindClick(Window& window, QAbstractButton& button, Handler handler) {
  if (handler == nullptr) return;
  // The window is the connection's context, so the connection ends with the window; a null handler
  // makes no connection.
  QObject::connect(&button, &QAbstractButton::clicked, &window,
                   [&window, handler] { RunHandler(window, handler); });
}

QObject& MakeLabel(Window& window, const ControlRow& row) {
  auto* label = new QLabel(&window);
  label->setTextFormat(Qt::PlainText);
  label->setText(ContentOf(row));
  label->setAlignment(AlignmentOf(row));
  label->setWordWrap(row.wrap);
  SetFrame(*label, row.border);
  ApplyCommonSettings(*label, row, true);
  return *label;
}

QObject& MakeHyperlink(Window& window, const ControlRow& row) {
  auto* link = new HyperlinkLabel(&window);
  link->setText(ContentOf(row));
  link->setAlignment(AlignmentOf(row));
  link->setWordWrap(row.wrap);
  // The press handler is set only when the row has one, and it passes on the position and key
  // state.
  if (const MouseHandler handler = row.onLeftButtonPressed) {
    link->SetPressHandler([&window, handler](int x, int y, int keyState) {
      RunMouseHandler(window, handler, x, y, keyState);
    });
  }
  ApplyCommonSettings(*link, row, true);
  // The colours are set after the common settings, so that those settings do not replace them.
  link->SetColours(ColourOf(row.textColour), ColourOf(row.hoverColour));
  return *link;
}

QObject& MakeComboBox(Window& window, const ControlRow& row) {
  auto* combo = new QComboBox(&window);
  ApplyCommonSettings(*combo, row, false);
  MakeDropDownList(*combo, row.openHeight);  // needs the font and size
  return *combo;
}

// A one-line box holds one line, as a Windows edit box does: text that
// brings a line break (a paste of spreadsheet cells, a drop) keeps only what
// stands before its first break, and the box's own text after it stays.
void KeepOneLine(QLineEdit& edit) {
  QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& text) {
    // Example: the box holds "ab" with the cursor after a, and "x\ny" is pasted. The text becomes
    // "ax\nyb" with the cursor at 4 and the break at 2, so the box keeps "ax" + "b" and the cursor
    // goes to 2.
    const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (lineBreak < 0) return;
    const qsizetype insertedEnd = std::max<qsizetype>(edit.cursorPosition(), lineBreak);
    // setText does not emit textEdited, so this handler does not run again on its own change.
    edit.setText(text.left(lineBreak) + text.mid(insertedEnd));
    edit.setCursorPosition(static_cast<int>(lineBreak));
  });
}

QObject& MakeEditBox(Window& window, const ControlRow& row) {
  if (!row.multiLine) {
    auto* edit = new QLineEdit(&window);
    KeepOneLine(*edit);
    // Lifts QLineEdit's default limit of 32767 characters, so long content is not cut.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(ContentOf(row));
    // The row's horizontal alignment is kept; vertically a one-line box is always centred.
    edit->setAlignment((AlignmentOf(row) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    edit->setFrame(row.border != Border::None);
    ApplyCommonSettings(*edit, row, false);
    return *edit;
  }
  auto* edit = new QPlainTextEdit(&window);
  edit->setPlainText(ContentOf(row));
  // Tab moves focus instead of inserting a tab character.
  edit->setTabChangesFocus(true);
  edit->setLineWrapMode(row.wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  edit->setVerticalScrollBarPolicy(row.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetFrame(*edit, row.border);
  ApplyCommonSettings(*edit, row, false);
  return *edit;
}

QObject& MakePushButton(Window& window, const ControlRow& row) {
  // fromRawData wraps the row's bytes without copying them, and the decoded image holds its own
  // pixels. An empty or undecodable picture gives a null image.
  const QImage picture = QImage::fromData(QByteArray::fromRawData(
      reinterpret_cast<const char*>(row.picture.data()), static_cast<qsizetype>(row.picture.size())));
  // A picture that cannot be decoded leaves the plain button with its caption.
  QPushButton* button = picture.isNull()
                            ? new QPushButton(&window)
                            : new PictureButton(QPixmap::fromImage(picture), &window);
  // A focused button does not become the default that Enter presses.
  button->setAutoDefault(false);
  button->setText(Utf8ToQString(row.content));
  BindClick(window, *button, row.onClick);
  ApplyCommonSettings(*button, row, false);
  return *button;
}

QObject& MakeCustom(Window& window, const ControlRow& row) {
  // A custom row needs a factory that returns a widget; otherwise the program ends here.
  if (row.factory == nullptr) BadRow(window, row, "has no factory");
  QWidget* widget = row.factory(window, row);
  if (widget == nullptr) BadRow(window, row, "could not be made");
  // Only a button takes the row's caption and click handler; a click handler on any other widget
  // is an error.
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(Utf8ToQString(row.content));
    BindClick(window, *button, row.onClick);
  } else if (row.onClick != nullptr) {
    BadRow(window, row, "is no button but has a click handler");
  }
  ApplyCommonSettings(*widget, row, false);
  return *widget;
}

QObject& MakeTimer(Window& window, const ControlRow& row) {
  auto* timer = new QTimer(&window);
  timer->setObjectName(Utf8ToQString(row.name));
  // A precise timer keeps the period to the millisecond.
  timer->setTimerType(Qt::PreciseTimer);
  if (const Handler handler = row.onTick) {
    QObject::connect(timer, &QTimer::timeout, &window,
                     [&window, handler] { RunHandler(window, handler); });
  }
  // The period is written after the tick handler is connected.
  WriteTimerPeriod(*timer, row.timerPeriod);
  return *timer;
}

}  // namespace

QObject& CreateControl(Window& window, const ControlRow& row) {
  switch (row.type) {
    case ControlType::Label: return MakeLabel(window, row);
    case ControlType::ComboBox: return MakeComboBox(window, row);
    case ControlType::EditBox: return MakeEditBox(window, row);
    case ControlType::PushButton: return MakePushButton(window, row);
    case ControlType::Hyperlink: return MakeHyperlink(window, row);
    case ControlType::Timer: return MakeTimer(window, row);
    case ControlType::Custom: return MakeCustom(window, row);
  }
  // Reached only for a type value outside the listed cases; BadRow does not return, so no value is
  // needed.
  BadRow(window, row, "has an unknown type");
}

}  // namespace qv::runtime
