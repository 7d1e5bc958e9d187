#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"
#include "test_files.h"
#include "text/encoding.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using test::GbkPath;
using test::Put;

class Files : public testing::Test {
 protected:
  fs::path Under(const char* relative) const { return dir_.path() / relative; }
  test::TempDir dir_;
};

TEST_F(Files, FileExistsFindsEntriesLikeADirectorySearch) {
  fs::create_directory(Under("数据"));
  Put(Under("数据/一班 A.ini"), "x");
  Put(Under("Qorvalin"), "x");
  Put(Under("file"), "x");
  struct Case {
    const char* relative;  // UTF-8, "/" between folders
    bool exists;
  };
  const Case cases[] = {
      {"数据", true},
      {"数据/一班 A.ini", true},
      {"Qorvalin", true},
      {"qorvalin", false},  // a plain name is the file system's own lookup
      {"数据/二班.ini", false},
      {"缺少/一班 A.ini", false},
      {"file/x", false},
      {"数据/*.ini", true},
      {"数据/*.INI", true},
      {"数据/一班 ?.ini", true},
      {"数据/?班*", true},
      {"数据/一班 ??.ini", false},
      {"数据/*.txt", false},
      {"数据/一班*.*", true},
      {"Qorv*.*", true},  // ".*" also matches a name without a dot
      {"qorv?lin", true},
      {"缺少/*", false},
      {"file/*", false},
      {"数据/", false},
  };
  for (const Case& c : cases) {
    std::string path = GbkPath(dir_.path()) + "\\" + text::Gbk(c.relative);
    std::replace(path.begin(), path.end(), '/', '\\');
    EXPECT_EQ(FileExists(path), c.exists) << c.relative;
  }
  EXPECT_FALSE(FileExists(""));
}

TEST_F(Files, CreateFolderMakesOneLevel) {
  const std::string folder = GbkPath(Under("数据 新"));
  EXPECT_TRUE(CreateFolder(folder));
  EXPECT_TRUE(fs::is_directory(Under("数据 新")));
  EXPECT_FALSE(CreateFolder(folder)) << "already there";
  EXPECT_FALSE(CreateFolder(GbkPath(Under("a/b")))) << "two levels";
  EXPECT_FALSE(fs::exists(Under("a")));
  EXPECT_FALSE(CreateFolder(""));
}

TEST_F(Files, ReadWholeFileGivesEveryByte) {
  const std::string bytes("\xB0\xE0\0\r\n\x81\x5C", 7);
  Put(Under("班 级.ini"), bytes);
  EXPECT_EQ(ReadWholeFile(GbkPath(Under("班 级.ini"))), bytes);
  Put(Under("empty"), "");
  EXPECT_EQ(ReadWholeFile(GbkPath(Under("empty"))), "");
  EXPECT_EQ(ReadWholeFile(GbkPath(Under("missing"))), std::nullopt);
  EXPECT_EQ(ReadWholeFile(GbkPath(dir_.path())), std::nullopt);
  EXPECT_EQ(ReadWholeFile("\x81"), std::nullopt) << "not GBK";
}

}  // namespace
}  // namespace qv::platform
