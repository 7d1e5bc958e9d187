#pragma once
// The start routine's tests run from an executable in a folder of their own,
// which the runtime makes current and beside which the data folder is made.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/module.h"

namespace qv::test {

inline std::filesystem::path OwnFolder() {
  return platform::RunningExecutablePath().parent_path();
}

inline std::filesystem::path DataFolder() { return OwnFolder() / "数据"; }

inline void WriteDataFile(const std::string& utf8Name, const std::string& bytes) {
  std::filesystem::create_directories(DataFolder());
  std::ofstream(DataFolder() / utf8Name, std::ios::binary) << bytes;
}

}  // namespace qv::test
