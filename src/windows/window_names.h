#pragma once
// The names under which the program's windows are stored and loaded.

#include <string_view>

namespace qv::windows {

inline constexpr std::string_view kMainWindow = "MainWindow";
inline constexpr std::string_view kClassSetupWindow = "ClassSetupWindow";
inline constexpr std::string_view kAboutWindow = "AboutWindow";

}  // namespace qv::windows
