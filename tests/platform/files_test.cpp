#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>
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

// Entries that are no regular file, or too large, read as missing, and the
// read neither waits nor grows without end.
TEST_F(Files, ReadWholeFileReadsRegularFilesWithinTheBoundOnly) {
  Put(Under("班级.ini"), "[S]\r\nk=v\r\n");
  fs::create_symlink(Under("班级.ini"), Under("link.ini"));
  fs::create_symlink("/dev/zero", Under("zero.ini"));
  fs::create_symlink("/dev/null", Under("null.ini"));
  fs::create_symlink(Under("missing.ini"), Under("dangling.ini"));
  ASSERT_EQ(mkfifo(Under("管道.ini").c_str(), 0600), 0);
  fs::create_directory(Under("folder.ini"));
  // Sparse files, cheap to make.
  for (const auto& [name, size] : {std::pair{"at bound.ini", kMaxReadFileSize},
                                   std::pair{"past bound.ini", kMaxReadFileSize + 1}}) {
    Put(Under(name), "");
    fs::resize_file(Under(name), size);
  }

  struct Case {
    const char* name;
    std::optional<std::size_t> size;  // nullopt: reads as missing
  };
  const Case cases[] = {
      {"班级.ini", 10},
      {"link.ini", 10},  // a link to a regular file reads as the file
      {"zero.ini", std::nullopt},
      {"null.ini", std::nullopt},
      {"dangling.ini", std::nullopt},
      {"管道.ini", std::nullopt},  // opening it would wait for a writer
      {"folder.ini", std::nullopt},
      {"at bound.ini", kMaxReadFileSize},
      {"past bound.ini", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> bytes = ReadWholeFile(GbkPath(Under(c.name)));
    EXPECT_EQ(bytes ? std::optional<std::size_t>(bytes->size()) : std::nullopt, c.size)
        << c.name;
  }
}

}  // namespace
}  // namespace qv::platform
