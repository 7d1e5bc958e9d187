/*
 * Checks GetShortPath, which returns a file's registered short form only when it has fewer bytes
 * than the given path. Otherwise it returns the path unchanged, and so it does for a missing file,
 * a file with no short name and an empty name.
 */
#include "restart/short_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/native_path.h"
#include "platform/short_names.h"
#include "support/temp_dir.h"
#include "text/encoding.h"

namespace qv::restart {
namespace {

namespace fs = std::filesystem;

std::string Gbk(const fs::path& native) { return platform::FromNativePath(native).value(); }

TEST(GetShortPathTest, TakesTheShortFormOnlyWhenStrictlyShorter) {
  test::TempDir dir;
  // A folder deep enough that a path in it exceeds 256 bytes.
  const fs::path deep = dir.path() / std::string(120, 'd') / std::string(120, 'e');
  fs::create_directories(deep);

  // Worked: "abcdefghijklm" is 13 bytes against 12 for ABCDEF~1.XYZ, so the short form wins, while
  // "abcdefghijkl" ties at 12 and keeps the long name. The GBK name is 13 bytes: four two-byte
  // characters, a space and ".exe".
  struct Case {
    const char* what;
    fs::path file;
    const char* shortName;  // null: none registered
    bool createFile;
    bool expectShort;
  } cases[] = {
      {"strictly shorter", dir.path() / "Roster Picker.exe", "ROSTER~1.EXE", true, true},
      {"a GBK name", dir.path() / "点名 程序.exe", "E782B9~1.EXE", true, true},
      {"one byte shorter", dir.path() / "abcdefghijklm", "ABCDEF~1.XYZ", true, true},
      {"as long", dir.path() / "abcdefghijkl", "ABCDEF~1.XYZ", true, false},
      {"no short name", dir.path() / "plain.exe", nullptr, true, false},
      {"not found", dir.path() / "Missing Program.exe", "MISSIN~1.EXE", false, false},
      {"longer than 256 bytes", deep / "Long Program Name.exe", "LONGPR~1.EXE", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.createFile) std::ofstream(c.file) << "x";
    const std::string name = Gbk(c.file);
    if (c.shortName != nullptr) {
      ASSERT_TRUE(platform::SetShortName(name, text::Gbk(c.shortName)));
    }
    // The short path is the parent in GBK, a backslash, then the short name.
    const std::string expected =
        c.expectShort ? Gbk(c.file.parent_path()) + "\\" + text::Gbk(c.shortName) : name;
    EXPECT_EQ(GetShortPath(name), expected);
  }
}

TEST(GetShortPathTest, AnEmptyNameGivesAnEmptyText) { EXPECT_EQ(GetShortPath(""), ""); }

}  // namespace
}  // namespace qv::restart
