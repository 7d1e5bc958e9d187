#include "platform/short_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "platform/native_path.h"
#include "support/temp_dir.h"

namespace qv::platform {
namespace {

std::string Gbk(const std::filesystem::path& native) { return FromNativePath(native).value(); }

TEST(GetShortPathNameTest, WritesOnlyWhatFitsWithItsNul) {
  test::TempDir dir;
  const std::filesystem::path file = dir.path() / "Quarterly Report.txt";
  std::ofstream(file) << "x";
  std::ofstream(dir.path() / "plain.txt") << "x";
  ASSERT_TRUE(SetShortName(Gbk(file), "QUARTE~1.TXT"));
  const std::string folder = Gbk(dir.path()) + "\\";
  const std::string shortForm = folder + "QUARTE~1.TXT";
  // Worked: a 40-byte short form fits a 41-byte buffer and gives 40, while a 40-byte buffer gives
  // 41 and stays untouched.
  const auto shortLength = static_cast<std::uint32_t>(shortForm.size());

  // In the "no short name" case the expected length is folder.size() + 9, the 9 bytes of
  // plain.txt, because a path without a short name is copied as given.
  struct Case {
    const char* what;
    std::string name;
    std::uint32_t bufferSize;
    std::uint32_t result;
    std::optional<std::string> written;  // nullopt: the buffer is left alone
  } cases[] = {
      {"roomy buffer", Gbk(file), 1024, shortLength, shortForm},
      {"exact fit with the NUL", Gbk(file), shortLength + 1, shortLength, shortForm},
      {"one byte short", Gbk(file), shortLength, shortLength + 1, std::nullopt},
      {"size 0", Gbk(file), 0, shortLength + 1, std::nullopt},
      {"no short name", folder + "plain.txt", 1024, static_cast<std::uint32_t>(folder.size() + 9),
       folder + "plain.txt"},
      {"\"/\" separators are kept", dir.path().string() + "/Quarterly Report.txt", 1024,
       shortLength, dir.path().string() + "/QUARTE~1.TXT"},
      {"missing file", folder + "missing.txt", 1024, 0, std::nullopt},
      {"empty name", "", 1024, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled with '#' so that any write, even one past where the result should end, shows.
    std::string buffer(1024, '#');
    // Size 0 passes a null buffer, the usual way to ask only for the size needed.
    EXPECT_EQ(GetShortPathNameA(c.name.c_str(), c.bufferSize == 0 ? nullptr : buffer.data(),
                                c.bufferSize),
              c.result);
    if (c.written) {
      // c_str stops at the first NUL, so this also checks that a NUL follows the name.
      EXPECT_EQ(std::string(buffer.c_str()), *c.written);
    } else {
      EXPECT_EQ(buffer, std::string(1024, '#'));
    }
  }
}

}  // namespace
}  // namespace qv::platform
