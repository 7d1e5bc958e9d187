/*
 * Describes ClassSetupWindow as a constant table of control rows: the class-name and class-size
 * boxes with their captions, the multi-line roster box, a red wrapping hint, the skinned confirm
 * button wired to OnSaveClassClicked, and the window skin. Two constexpr helpers build the
 * repeated box and caption rows at compile time. ClassSetupWindowLayout hands the table out
 * together with the window's size, empty title and creation handler. Tab order runs name box, size
 * box, roster box; the other rows set no tab stop.
 */
#include "windows/setup_window_layout.h"

#include "windows/setup_window_handlers.h"
#include "windows/skin/skin_controls.h"
#include "windows/window_names.h"

namespace qv::windows {
namespace {

using runtime::Border;
using runtime::ControlRow;
using runtime::ControlType;
using runtime::Font;
using runtime::HAlign;
using runtime::Rgb;
using runtime::VAlign;

constexpr Font kBoxFont{.face = "微软雅黑", .pixelHeight = 16};
constexpr Font kLabelFont{.face = "微软雅黑", .pixelHeight = 19};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};

// A one-line box for a short entry: centred, scrolling sideways when longer.
constexpr ControlRow OneLineBox(std::string_view name, int x, int y, int tabOrder) {
  // Every one-line box is 100 x 25. The two boxes stand 29 pixels apart, at y 40 and 69. Each
  // caption sits one or two pixels higher than its box, at y 39 and 67.
  return {.name = name, .type = ControlType::EditBox, .x = x, .y = y, .width = 100,
          .height = 25, .font = kBoxFont, .textColour = kBlack, .backgroundColour = kWhite,
          .horizontal = HAlign::Center, .border = Border::Sunken, .tabStop = true,
          .tabOrder = tabOrder};
}

// A caption in front of a box: one line, centred vertically.
constexpr ControlRow Caption(std::string_view name, int x, int y, int width,
                             std::string_view content) {
  return {.name = name, .type = ControlType::Label, .x = x, .y = y, .width = width,
          .height = 24, .content = content, .font = kLabelFont, .textColour = kBlack,
          .backgroundColour = kWhite, .vertical = VAlign::Center};
}

// Rows keep their stored order, which differs from the tab order. The skin row comes last with
// only a 48 x 48 size, because WindowSkin moves and resizes itself back over the whole window
// whatever geometry the builder gives it.
constexpr ControlRow kRows[] = {
    OneLineBox(kClassNameBox, 103, 40, 1),
    Caption(kClassNameCaption, 27, 39, 72, "班级名："),
    {.name = kSaveClassButton, .type = ControlType::Custom, .x = 63, .y = 352,
     .width = 82, .height = 32, .content = "确认", .factory = &skin::MakeSkinButton,
     .onClick = &OnSaveClassClicked},
    {.name = kSetupHintLabel, .type = ControlType::Label, .x = 4, .y = 323,
     .width = 200, .height = 25,
     .content = "提示：请确保excel中的项目是学号在左，姓名在右。请不要复制标题行！",
     .textColour = kRed, .backgroundColour = kWhite, .wrap = true},
    {.name = kRosterBox, .type = ControlType::EditBox, .x = 7, .y = 126,
     .width = 196, .height = 192, .font = kBoxFont, .textColour = kBlack,
     .backgroundColour = kWhite, .wrap = true, .border = Border::Sunken, .tabStop = true,
     .tabOrder = 3, .multiLine = true, .verticalScrollBar = true},
    OneLineBox(kClassSizeBox, 103, 69, 2),
    Caption(kRosterCaption, 11, 101, 77, "学号信息"),
    Caption(kClassSizeCaption, 8, 67, 87, "班级人数："),
    {.name = kSetupWindowSkin, .type = ControlType::Custom, .x = 0, .y = 0,
     .width = 48, .height = 48, .content = "设置窗口", .factory = &skin::MakeWindowSkin},
};

// Its own title stays empty: the skin draws the one the user sees.
constexpr runtime::WindowLayout kLayout{.name = kClassSetupWindow,
                                        .width = 209,
                                        .height = 389,
                                        .title = "",
                                        .onCreated = &OnSetupWindowCreated,
                                        .controls = kRows};

}  // namespace

// The table is a single constant, so every call returns a reference to the same object.
const runtime::WindowLayout& ClassSetupWindowLayout() { return kLayout; }

}  // namespace qv::windows
