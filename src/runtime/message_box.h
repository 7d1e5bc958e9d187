#pragma once
// Message boxes with the Windows flags and answers. A box has no owner, is
// application modal (every window of the program takes no input until it is
// answered) and runs its own nested loop, in which timers keep ticking. It is
// a QMessageBox: tests find it as the active modal widget and press a button.

#include <string_view>

namespace qv::runtime {

// Buttons (the low four bits of the flags).
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbYesNo = 0x04;
// Icons.
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;

// Answers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Shows the GBK text under the GBK title with the buttons and icon of `flags`
// (a button set plus an icon, e.g. 48: OK with the warning icon; 68: Yes and
// No with the information icon), the first button the default, and gives the
// button pressed. The buttons read as on a Chinese Windows, in any locale:
// "确定", or "是(Y)" and "否(N)" with Y and N as access keys (with or without
// Alt). Esc and the title bar's close button answer an OK box with OK; a
// Yes/No box has no close button and can only be answered with its buttons.
// 0 when the box ends without an answer (the message loop quit). Flags
// outside these are a runtime failure.
int MessageBox(std::string_view gbkText, unsigned flags, std::string_view gbkTitle);

}  // namespace qv::runtime
