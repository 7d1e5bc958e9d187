#pragma once
// The program's folder for a window test: a pretend executable in a fresh
// folder that is also the current directory, as the runtime makes it at start.
// The data folder 数据 is created on request.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/module.h"
#include "support/temp_dir.h"
#include "text/encoding.h"

namespace qv::test {

class ProgramFolder {
 public:
  // The executable stands in the fresh folder itself, or in `utf8Subfolder`
  // of it, which leaves room around the program's folder inside the test's own.
  explicit ProgramFolder(const std::string& utf8Subfolder = "")
      : previous_(std::filesystem::current_path()),
        folder_(utf8Subfolder.empty() ? dir_.path() : dir_.path() / utf8Subfolder) {
    std::filesystem::create_directories(folder_);
    if (!platform::InitModulePath(folder_ / "qorvalin")) std::abort();
    std::filesystem::current_path(folder_);
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  const std::filesystem::path& root() const { return dir_.path(); }
  std::filesystem::path dataFolder() const { return folder_ / "数据"; }

  void MakeDataFolder() const { std::filesystem::create_directories(dataFolder()); }

  // Writes raw bytes (GBK) to a file of the data folder, named in UTF-8.
  void WriteDataFile(const std::string& utf8Name, const std::string& bytes) const {
    MakeDataFolder();
    std::ofstream(dataFolder() / utf8Name, std::ios::binary) << bytes;
  }

  // The raw bytes of a file of the data folder, or nothing when it is missing.
  std::optional<std::string> ReadDataFile(const std::string& utf8Name) const {
    return platform::ReadWholeFile(platform::ExecutableFolder() +
                                   text::Gbk("\\数据\\" + utf8Name));
  }

 private:
  std::filesystem::path previous_;
  TempDir dir_;
  std::filesystem::path folder_;
};

}  // namespace qv::test
