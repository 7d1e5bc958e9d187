#include "roster/class_list.h"

#include <optional>

#include "platform/profile.h"
#include "roster/data_paths.h"
#include "roster/keys.h"
#include "text/text_ops.h"

namespace qv::roster {

std::vector<std::string> ReadClassList() {
  const std::string value =
      platform::ReadIniValue(ClassListFilePath(), ProgramSection(), ClassNamesKey());
  return text::SplitAtSeparator(value, kClassListSeparator);
}

bool AppendToClassList(std::string_view className) {
  const std::string path = ClassListFilePath();
  std::optional<std::string> stored =
      platform::ReadWholeIniValue(path, ProgramSection(), ClassNamesKey());
  // A NUL ends the list for every read; the names after it would be lost by
  // writing the list back, and a name appended after them never listed.
  if (!stored) return false;
  std::string& value = *stored;
  if (!value.empty() && value.back() != kClassListSeparator) value += kClassListSeparator;
  value += className;
  value += kClassListSeparator;
  return platform::WriteIniValue(path, ProgramSection(), ClassNamesKey(), value);
}

}  // namespace qv::roster
