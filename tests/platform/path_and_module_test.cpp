#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/module.h"
#include "platform/native_path.h"
#include "support/temp_dir.h"
#include "test_files.h"
#include "text/encoding.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

TEST(NativePath, ConvertsBetweenGbkWithBackslashesAndUtf8WithSlashes) {
  struct Case {
    const char* gbkAsUtf8;  // the GBK side, written in UTF-8 here
    const char* native;
  };
  // 乗 is 81 5C in GBK: its trail byte is a backslash and must stay one.
  const Case cases[] = {
      {"", ""},
      {"\\tmp\\数据\\config.ini", "/tmp/数据/config.ini"},
      {"\\tmp\\乗\\乗.ini", "/tmp/乗/乗.ini"},
      {"\\a b\\一 班.ini", "/a b/一 班.ini"},
      {"relative\\x", "relative/x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToNativePath(Gbk(c.gbkAsUtf8)), fs::path(c.native)) << c.native;
    EXPECT_EQ(FromNativePath(c.native), Gbk(c.gbkAsUtf8)) << c.native;
  }
  EXPECT_EQ(ToNativePath("\\tmp\\\x81"), std::nullopt) << "a lead byte alone";
  EXPECT_EQ(FromNativePath("/tmp/\xF0\x9F\x98\x80"), std::nullopt) << "no GBK form";
  EXPECT_EQ(FromNativePath("/tmp/a\\b"), std::nullopt) << "a backslash in a name";
}

// A path is a NUL-terminated text: the file system would take only what
// stands before the NUL, so no path with one reaches it.
TEST(NativePath, RefusesAPathWithANul) {
  test::TempDir dir;
  test::Put(dir.path() / "note.txt", "secret");
  const std::string cut = test::GbkPath(dir.path() / "note.txt");
  const std::string paths[] = {cut + std::string("\0.ini", 5), std::string("\0", 1),
                               cut.substr(0, 3) + std::string("\0", 1) + cut.substr(3)};
  for (const std::string& path : paths) {
    SCOPED_TRACE(testing::PrintToString(path));
    EXPECT_EQ(ToNativePath(path), std::nullopt);
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(WriteWholeFile(path, "overwritten"));
  }
  EXPECT_EQ(test::Slurp(dir.path() / "note.txt"), "secret");
}

TEST(Module, FolderAndFileNameComeFromTheRecordedPath) {
  test::TempDir dir;
  // 乗 is 81 5C: only the real separator cuts the path.
  const fs::path executable = dir.path() / "程序 乗" / "抽取乗";
  ASSERT_TRUE(InitModulePath(executable));
  EXPECT_EQ(ExecutableFolder(), test::GbkPath(dir.path() / "程序 乗"));
  EXPECT_EQ(ExecutableFileName(), Gbk("抽取乗"));

  EXPECT_FALSE(InitModulePath(dir.path() / "\xF0\x9F\x98\x80" / "Qorvalin"));
  EXPECT_EQ(ExecutableFileName(), Gbk("抽取乗")) << "a refused path changes nothing";
  EXPECT_FALSE(InitModulePath(fs::path()));
}

TEST(Module, RunningExecutableIsThisTest) {
  const fs::path running = RunningExecutablePath();
  EXPECT_TRUE(running.is_absolute());
  EXPECT_TRUE(fs::equivalent(running, "/proc/self/exe"));
}

}  // namespace
}  // namespace qv::platform
