#pragma once
// Places a pretend executable in a fresh folder with its data folder 数据, so
// the class files land in a folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/module.h"
#include "support/temp_dir.h"
#include "text/encoding.h"

namespace qv::test {

class RosterFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::InitModulePath(dir_.path() / "qorvalin"));
    dataFolder_ = dir_.path() / "数据";
    std::filesystem::create_directory(dataFolder_);
  }

  // Writes raw bytes into a file of the data folder.
  void WriteDataFile(const std::string& utf8Name, const std::string& bytes) const {
    std::ofstream(dataFolder_ / utf8Name, std::ios::binary) << bytes;
  }

  std::string ReadDataFile(const std::string& utf8Name) const {
    return platform::ReadWholeFile(GbkDataPath(utf8Name)).value_or("<missing>");
  }

  std::string GbkDataPath(const std::string& utf8Name) const {
    return platform::ExecutableFolder() + text::Gbk("\\数据\\" + utf8Name);
  }

  TempDir dir_;
  std::filesystem::path dataFolder_;
};

}  // namespace qv::test
