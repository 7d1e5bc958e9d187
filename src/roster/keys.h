#pragma once
// Section and key names of the class files, as GBK texts.

#include <string>

namespace qv::roster {

inline constexpr char kClassListSeparator = '|';

// [程序配置]: the class list file's list and a roster file's class size.
const std::string& ProgramSection();
// 班级名: the class list.
const std::string& ClassNamesKey();
// 班级人数: a roster file's class size.
const std::string& ClassSizeKey();
// [学号数据]: a roster file's number=name rows.
const std::string& StudentSection();

}  // namespace qv::roster
