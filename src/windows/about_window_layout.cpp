/*
 * Builds the about window's layout on first use. AuthorDetailsText formats the contact settings,
 * and AboutWindowTable copies the stored rows, keeps that text in details_, and points the details
 * row and the layout at its own members. Members are initialised in declaration order, so details_
 * and rows_ exist before layout_ takes rows_.
 */
#include "windows/about_window_layout.h"

#include "embedded/kContactButtonPng.h"
#include "windows/about_window_handlers.h"
#include "windows/skin/skin_controls.h"
#include "windows/window_names.h"

namespace qv::windows {
namespace {

using runtime::ControlRow;
using runtime::ControlType;

constexpr runtime::Rgb kBlack{0, 0, 0};
constexpr runtime::Rgb kWhite{255, 255, 255};

// The stored rows, the first on top; 标签1 gets its content from the settings.
constexpr std::array<ControlRow, 3> kStoredRows{{
    {.name = kContactButton, .type = ControlType::PushButton, .x = 186, .y = 66, .width = 77,
     .height = 22, .content = "按钮", .tabStop = true, .tabOrder = 0,
     .cursor = runtime::Cursor::Hand, .picture = kContactButtonPng,
     .onClick = &OnContactButtonClicked},
    {.name = kDetailsLabel, .type = ControlType::Label, .x = 4, .y = 34, .width = 292,
     .height = 94, .font = runtime::Font{.face = "微软雅黑", .pixelHeight = 24},
     .textColour = kBlack, .backgroundColour = kWhite, .horizontal = runtime::HAlign::Left,
     .vertical = runtime::VAlign::Top, .wrap = true},
    {.name = kAboutWindowSkin, .type = ControlType::Custom, .x = 0, .y = 0, .width = 48,
     .height = 48, .content = "作者信息", .factory = &skin::MakeWindowSkin},
}};
// Index of 标签1 in kStoredRows; it must follow that row if the rows are reordered.
constexpr std::size_t kDetailsRow = 1;

}  // namespace

std::string AuthorDetailsText(const ContactSettings& settings) {
  if (settings.authorName.empty() && settings.messengerNumber.empty() &&
      settings.emailAddress.empty()) {
    return {};
  }
  // Each label comes with its field even when that field is empty: the name "A" alone gives
  // "作者：A\r\nQQ：\r\n邮箱：".
  std::string text = "作者：";
  text += settings.authorName;
  text += "\r\nQQ：";
  text += settings.messengerNumber;
  text += "\r\n邮箱：";
  text += settings.emailAddress;
  return text;
}

AboutWindowTable::AboutWindowTable(const ContactSettings& settings)
    : details_(AuthorDetailsText(settings)),
      rows_(kStoredRows),
      layout_{.name = kAboutWindow, .width = 298, .height = 131, .title = "",
              .fixedBorder = true, .escCloses = true, .controls = rows_} {
  rows_[kDetailsRow].content = details_;
}

const runtime::WindowLayout& AboutWindowLayout() {
  // A function-local static, built once from the configured settings, that lives until the program
  // ends, so the reference handed to the runtime stays valid.
  static const AboutWindowTable table(ConfiguredContactSettings());
  return table.Layout();
}

}  // namespace qv::windows
