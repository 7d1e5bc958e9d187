#pragma once
// The program's own icon, shown by every window of the program and by the
// taskbar.

#include <span>

namespace qv::runtime {

// Makes the PNG picture `png` the icon of every window of the program (a
// QApplication must exist). Data that is no picture leaves the icon as it was.
void SetProgramIcon(std::span<const unsigned char> png);

}  // namespace qv::runtime
