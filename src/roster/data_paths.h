#pragma once
// Where the class files live: the folder 数据 beside the executable. Paths are
// GBK texts built with "\" as everywhere in the program.

#include <string>
#include <string_view>

namespace qv::roster {

// The executable's folder followed by "\数据".
std::string DataFolderPath();

// The class list file: "\数据\config.ini" beside the executable.
std::string ClassListFilePath();

// A class's roster file: "\数据\" + class name + ".ini" beside the executable.
std::string ClassRosterFilePath(std::string_view className);

}  // namespace qv::roster
