/*
 * Declares the main window as constant data: nine control rows and the window entry that lists
 * them. The rows wire the author link to OnAuthorLinkPressed, the two skin buttons to the settings
 * and start handlers, and the timer to OnDrawTimerTick, while the entry wires the window's
 * creation to OnMainWindowCreated. The timer row is hidden and starts with period 0, so no draw
 * runs until the start button gives it kDrawPeriod. The skin row comes last in stored order and so
 * lies beneath every other control. The handlers find these controls by the same name constants.
 */
#include "windows/main_window_layout.h"

#include "windows/draw.h"
#include "windows/main_window_handlers.h"
#include "windows/skin/skin_controls.h"
#include "windows/window_names.h"

namespace qv::windows {
namespace {

using runtime::ControlRow;
using runtime::ControlType;
using runtime::Font;
using runtime::Rgb;

// Every text in this window uses this face, at heights from 12 to 133 pixels.
constexpr std::string_view kYaHei = "微软雅黑";
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Stored order: the first row lies on top.
constexpr ControlRow kControls[] = {
    {.name = kAuthorLink, .type = ControlType::Hyperlink, .x = 320, .y = 317, .width = 54,
     .height = 16, .content = "作者信息", .font = Font{.face = kYaHei, .pixelHeight = 12},
     .textColour = Rgb{0, 0, 255}, .backgroundColour = kWhite, .hoverColour = Rgb{51, 153, 255},
     .horizontal = runtime::HAlign::Center, .vertical = runtime::VAlign::Center,
     .cursor = runtime::Cursor::Hand, .onLeftButtonPressed = &OnAuthorLinkPressed},
    {.name = kClassBox, .type = ControlType::ComboBox, .x = 169, .y = 34, .width = 143,
     .height = 25, .font = Font{.face = kYaHei, .pixelHeight = 12}, .textColour = kBlack,
     .backgroundColour = kWhite, .tabStop = true, .openHeight = 160},
    {.name = kClassCaption, .type = ControlType::Label, .x = 75, .y = 34, .width = 91,
     .height = 24, .content = "当前班级：", .font = Font{.face = kYaHei, .pixelHeight = 19},
     .textColour = kBlack, .backgroundColour = kWhite, .vertical = runtime::VAlign::Center},
    {.name = kSettingsButton, .type = ControlType::Custom, .x = 190, .y = 285, .width = 112,
     .height = 48, .content = "设置", .font = Font{.face = kYaHei, .pixelHeight = 20},
     .textColour = kBlack, .factory = &skin::MakeSkinButton,
     .onClick = &OnSettingsButtonClicked},
    {.name = kStartButton, .type = ControlType::Custom, .x = 79, .y = 285, .width = 112,
     .height = 48, .content = "开始", .font = Font{.face = kYaHei, .pixelHeight = 20},
     .textColour = kBlack, .factory = &skin::MakeSkinButton, .onClick = &OnStartButtonClicked},
    {.name = kDrawTimer, .type = ControlType::Timer, .x = 352, .y = 31, .width = 26,
     .height = 26, .visible = false, .timerPeriod = 0, .onTick = &OnDrawTimerTick},
    {.name = kNameLabel, .type = ControlType::Label, .x = 37, .y = 188, .width = 306,
     .height = 80, .font = Font{.face = kYaHei, .pixelHeight = 73}, .textColour = kBlack,
     .backgroundColour = kWhite, .horizontal = runtime::HAlign::Center,
     .vertical = runtime::VAlign::Center},
    {.name = kNumberLabel, .type = ControlType::Label, .x = 62, .y = 66, .width = 256,
     .height = 128, .font = Font{.face = kYaHei, .pixelHeight = 133}, .textColour = kBlack,
     .backgroundColour = kWhite, .horizontal = runtime::HAlign::Center,
     .vertical = runtime::VAlign::Center},
    {.name = kMainWindowSkin, .type = ControlType::Custom, .x = 1, .y = 0, .width = 48,
     .height = 48, .content = "Qorvalin", .factory = &skin::MakeWindowSkin},
};

// This entry and kControls are both constexpr objects at namespace scope, so the reference
// MainWindowLayout hands out stays valid for the whole run and needs no first-use set-up, unlike
// the about window's table.
constexpr runtime::WindowLayout kLayout{
    .name = kMainWindow,
    .width = 380,
    .height = 339,
    .title = "Qorvalin",
    .fixedBorder = true,
    .escCloses = true,
    .onCreated = &OnMainWindowCreated,
    .controls = kControls,
};

}  // namespace

const runtime::WindowLayout& MainWindowLayout() { return kLayout; }

}  // namespace qv::windows
