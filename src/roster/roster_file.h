#pragma once
// A class roster file: the class size and the number=name rows of one class,
// written whole at each save and read value by value at each draw.

#include <string>
#include <string_view>

namespace qv::roster {

// The pasted roster with every TAB turned into "=": a spreadsheet row of
// number TAB name becomes the INI entry number=name. Nothing else changes.
std::string RosterTextFromPasted(std::string_view pastedRows);

// The whole file: "[程序配置]" CR LF "班级人数=" size CR LF "第一次运行=false"
// CR LF CR LF "[学号数据]" CR LF roster. The size and roster go in exactly as
// given, so the file is 55 bytes longer than the two together.
std::string ComposeClassFileText(std::string_view sizeText, std::string_view rosterText);

// The stored class size text; empty when the file or key is missing.
std::string ReadClassSizeText(std::string_view rosterFilePath);

// The name stored under the student number; empty when there is none.
std::string ReadStudentName(std::string_view rosterFilePath, std::string_view numberText);

}  // namespace qv::roster
