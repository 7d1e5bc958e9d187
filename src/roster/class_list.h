#pragma once
// The class list file names every class: its key 班级名 in section 程序配置
// holds each class name followed by "|", in the order of saving.

#include <string>
#include <string_view>
#include <vector>

namespace qv::roster {

// The class names as stored, in order; an empty part gives an empty name. A
// missing file, section or key, or an empty value, gives no names.
std::vector<std::string> ReadClassList();

// Appends the class name and "|" to the stored list, read whole from the file
// so that no stored name is lost, also past the read limit. A stored list
// whose last name lacks its "|" (only a hand edit makes one) gets it first.
// False when the file cannot be written, or when a NUL cuts the stored list
// (a read lists only the names before it, and the write would lose the rest);
// the file is then unchanged.
bool AppendToClassList(std::string_view className);

}  // namespace qv::roster
