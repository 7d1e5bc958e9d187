#pragma once
// A class name becomes a file name in the data folder, so only a plain file
// name is accepted: one that cannot reach another folder or a device.

#include <string_view>

namespace qv::roster {

// False for a name holding \ / : * ? < > | " or a control character (1-31),
// for "." and "..", and for the device names CON, PRN, AUX, NUL, COM1-COM9
// and LPT1-LPT9 in any letter case. The name is scanned character by
// character, so the second byte of a double-byte character never counts.
bool IsPlainFileName(std::string_view gbkName);

}  // namespace qv::roster
