#pragma once
// The main window: the class drop-down, the start and settings buttons, the
// draw timer and the two large labels for the drawn number and name.

#include <string_view>

#include "runtime/layout.h"

namespace qv::windows {

inline constexpr std::string_view kAuthorLink = "超级链接框2";
inline constexpr std::string_view kClassBox = "班级名";
inline constexpr std::string_view kClassCaption = "标签4";
inline constexpr std::string_view kSettingsButton = "设置按钮";
inline constexpr std::string_view kStartButton = "开始按钮";
inline constexpr std::string_view kDrawTimer = "时钟1";
inline constexpr std::string_view kNameLabel = "标签_姓名";
inline constexpr std::string_view kNumberLabel = "标签_学号";
inline constexpr std::string_view kMainWindowSkin = "窗口EX1";

// The draw timer's period while the draw runs, in milliseconds; 0 stops it.
inline constexpr int kDrawPeriod = 10;

const runtime::WindowLayout& MainWindowLayout();

}  // namespace qv::windows
