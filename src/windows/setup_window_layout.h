#pragma once
// ClassSetupWindow: where a class is added, or its roster replaced, from its
// name, its size and rows pasted from a spreadsheet.

#include <string_view>

#include "runtime/layout.h"

namespace qv::windows {

inline constexpr std::string_view kClassNameBox = "编辑框_班级识别码";
inline constexpr std::string_view kClassNameCaption = "标签4";
inline constexpr std::string_view kSaveClassButton = "按钮EX1";
inline constexpr std::string_view kSetupHintLabel = "标签3";
inline constexpr std::string_view kRosterBox = "编辑框_学号信息";
inline constexpr std::string_view kClassSizeBox = "编辑框_班级人数";
inline constexpr std::string_view kRosterCaption = "标签2";
inline constexpr std::string_view kClassSizeCaption = "标签1";
inline constexpr std::string_view kSetupWindowSkin = "窗口EX1";

// The stored layout of ClassSetupWindow, its controls in stored order.
const runtime::WindowLayout& ClassSetupWindowLayout();

}  // namespace qv::windows
