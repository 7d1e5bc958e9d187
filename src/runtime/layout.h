#pragma once
// A window's stored layout: a table in code with one row per control. The
// runtime builds the window and its widgets from it each time the window is
// loaded (window_loading.h), so controls always start with these contents.
//
// The tables are plain constant data; write rows with designated initializers
// and leave out what keeps its default:
//
//   constexpr ControlRow kRows[] = {
//       {.name = "标签1", .type = ControlType::Label, .x = 8, .y = 67,
//        .width = 87, .height = 24, .content = "班级人数：",
//        .font = Font{.face = "微软雅黑", .pixelHeight = 19},
//        .vertical = VAlign::Center},
//   };
//   constexpr WindowLayout kWindow{.name = "SomeWindow", .width = 209,
//                                  .height = 389, .controls = kRows};
//
// Texts in a layout (names, contents, title, font faces) are UTF-8. Places and
// sizes are pixels from the top-left corner of the window's client area.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class QWidget;

namespace qv::runtime {

struct ControlRow;

// Event handlers are plain functions; they reach the controls by window and
// control name (properties.h).
using Handler = void (*)();

// Left button pressed on a control: the pointer's place from the control's
// top-left corner and the keys held (Ctrl 1, Shift 2, Alt 4, added up).
using MouseHandler = void (*)(int x, int y, int keyState);

// Makes the widget of a custom control as a child of `window`. The runtime
// then names it and places it at the row's place and size, and gives it the
// row's font, colours, cursor, visibility and tab stop like any control. A
// widget that subclasses QAbstractButton gets the row's content as its caption
// and the row's click handler, and its caption is read and written like a push
// button's. A widget that must cover its whole window (a window skin) follows
// the window's size itself, and may change the window's flags and accessible
// name here, before the window is first shown.
using WidgetFactory = QWidget* (*)(QWidget& window, const ControlRow& row);

enum class ControlType {
  Label,       // static text
  ComboBox,    // drop-down list: an item can be chosen, nothing typed; not sorted
  EditBox,     // single line, or multi-line (`multiLine`)
  PushButton,  // caption, or a PNG `picture` shown centred instead of it
  Hyperlink,   // text that raises `onLeftButtonPressed`; it opens nothing itself
  Timer,       // no widget: raises `onTick` once per period while the period is > 0
  Custom,      // the widget comes from `factory`
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// A font record. The character height is the em height in pixels.
struct Font {
  std::string_view face{};
  int pixelHeight = 0;
  int weight = 400;  // 100 to 900: 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class Border { None, Sunken };
enum class Cursor { Arrow, Hand };

struct ControlRow {
  std::string_view name{};  // the control's name; also its objectName
  ControlType type = ControlType::Label;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string_view content{};  // caption or text
  std::optional<Font> font{};  // none: the system's default GUI font
  std::optional<Rgb> textColour{};
  std::optional<Rgb> backgroundColour{};
  std::optional<Rgb> hoverColour{};  // a hyperlink's text while the pointer is over it
  HAlign horizontal = HAlign::Left;
  VAlign vertical = VAlign::Top;  // labels and hyperlinks
  bool wrap = false;              // labels and multi-line edit boxes
  Border border = Border::None;   // labels and edit boxes
  bool tabStop = false;
  int tabOrder = 0;  // among the window's tab stops, lowest first
  // Edit box: several lines, Enter breaks the line, Tab moves the focus on.
  bool multiLine = false;
  bool verticalScrollBar = false;  // multi-line edit box
  int openHeight = 0;  // combo box: its height with the list open; 0 keeps Qt's
  bool visible = true;
  Cursor cursor = Cursor::Arrow;
  std::span<const unsigned char> picture{};  // push button: PNG data
  int timerPeriod = 0;                       // timer: milliseconds, 0 stopped
  WidgetFactory factory = nullptr;           // custom control
  Handler onClick = nullptr;                 // push button, custom button
  Handler onTick = nullptr;                  // timer
  MouseHandler onLeftButtonPressed = nullptr;  // hyperlink
};

struct WindowLayout {
  std::string_view name{};  // the name that loaders and handlers use
  int width = 0;            // outer size
  int height = 0;
  std::string_view title{};  // the window's own title
  bool fixedBorder = true;   // cannot be resized or maximised
  bool escCloses = true;     // Esc closes it, whichever control has the focus
  Handler onCreated = nullptr;  // after the window and its controls exist, before it shows
  std::span<const ControlRow> controls{};  // stored order: the first lies on top
};

}  // namespace qv::runtime
