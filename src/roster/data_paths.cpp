/*
 * Builds the data folder's paths by appending GBK texts to the executable's folder. The class name
 * goes in unchanged, so the class name check must come first.
 */
#include "roster/data_paths.h"

#include "platform/module.h"
#include "text/encoding.h"

namespace qv::roster {
namespace {

// Kept in a static so the GBK conversion runs once.
const std::string& DataFolderSuffix() {
  static const std::string suffix = text::Gbk("\\数据");
  return suffix;
}

}  // namespace

std::string DataFolderPath() { return platform::ExecutableFolder() + DataFolderSuffix(); }

std::string ClassListFilePath() { return DataFolderPath() + "\\config.ini"; }

std::string ClassRosterFilePath(std::string_view className) {
  std::string path = DataFolderPath();
  path += '\\';
  path += className;
  path += ".ini";
  return path;
}

}  // namespace qv::roster
