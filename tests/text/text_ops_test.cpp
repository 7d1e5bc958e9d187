#include "text/text_ops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "text/gbk.h"

namespace qv::text {
namespace {

using Entries = std::vector<std::string>;

TEST(SplitAtSeparator, FollowsTheClassListRules) {
  struct Case {
    std::string value;
    Entries entries;
  };
  const Case cases[] = {
      {"", {}},
      {"A|B|C|", {"A", "B", "C"}},
      {"A||B", {"A", "", "B"}},
      {"|A", {"", "A"}},
      {"|", {""}},
      {"A|B", {"A", "B"}},
      {" A |\tB| C", {" A ", "\tB", " C"}},
      {"A|A|", {"A", "A"}},
      // 亅 and 眧 end in the byte 0x7C, which must not split them.
      {Gbk("亅眧|乙亅|"), {Gbk("亅眧"), Gbk("乙亅")}},
      {Gbk("亅"), {Gbk("亅")}},
      // A lead byte that ends the value stays in the last entry.
      {"A|\xB0", {"A", "\xB0"}},
      {"A|B\xB0", {"A", "B\xB0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.value));
    EXPECT_EQ(SplitAtSeparator(c.value, '|'), c.entries);
  }
}

TEST(SplitAtSeparator, TakesAValueOfTheFullReadLimitWhole) {
  const std::string name = Gbk("亅眧班");
  ASSERT_NE(name.find('|'), std::string::npos);  // 亅 and 眧 end in 0x7C
  std::string value;
  Entries expected;
  while (value.size() + name.size() + 1 <= 10'234) {
    value += name + "|";
    expected.push_back(name);
  }
  const std::string last(10'239 - value.size() - 1, 'x');
  value += last + "|";
  expected.push_back(last);
  ASSERT_EQ(value.size(), 10'239u);

  EXPECT_EQ(SplitAtSeparator(value, '|'), expected);
}

TEST(ReplaceText, ReplacesFromTheStartAtCharacterBoundaries) {
  struct Case {
    std::string text, find, replacement;
    std::size_t start;
    std::optional<std::size_t> count;
    std::string expected;
  };
  const Case cases[] = {
      {Gbk("1\t张三\r\n2\t李四"), "\t", "=", 1, std::nullopt, Gbk("1=张三\r\n2=李四")},
      {"", "a", "b", 1, std::nullopt, ""},
      {"abc", "", "x", 1, std::nullopt, "abc"},
      {"a-b-c", "-", "+", 3, std::nullopt, "a-b+c"},
      {"a-b-c", "-", "+", 0, std::nullopt, "a+b+c"},  // 0 counts as 1
      {"a-b-c", "-", "+", 6, std::nullopt, "a-b-c"},
      {"a-b-c", "-", "+", 1, 1, "a+b-c"},
      {"a-b-c", "-", "+", 1, 0, "a-b-c"},
      {"aaaaa", "aa", "b", 1, std::nullopt, "bba"},
      {"ab", "a", "aa", 1, std::nullopt, "aab"},
      {"Ab", "a", "x", 1, std::nullopt, "Ab"},
      {"abab", "ab", "", 1, std::nullopt, ""},
      // 啊啊 is B0 A1 B0 A1: the middle A1 B0 spans two characters.
      {Gbk("啊啊"), "\xA1\xB0", "x", 1, std::nullopt, Gbk("啊啊")},
      // The second bytes of 亅 (0x7C) and 乗 (0x5C) are not "|" or "\".
      {Gbk("亅|亅"), "|", "=", 1, std::nullopt, Gbk("亅=亅")},
      {Gbk("乗\\乗"), "\\", "/", 1, std::nullopt, Gbk("乗/乗")},
      // A start on the second byte of 啊 still finds the ideographic space
      // after it, not the A1 A1 made of 啊's second byte and the space's first.
      {Gbk("啊　"), Gbk("　"), "_", 2, std::nullopt, Gbk("啊_")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " find " +
                 ::testing::PrintToString(c.find));
    EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement, c.start, c.count), c.expected);
  }
}

TEST(TrimBlanks, RemovesSpacesAndIdeographicSpacesOnly) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {" a b ", "a b"},
      {Gbk("　张三　"), Gbk("张三")},
      {Gbk(" 　 张 三 　 "), Gbk("张 三")},
      {Gbk("　　"), ""},
      {"\tA\r\n", "\tA\r\n"},
      {" \tA\t ", "\tA\t"},
      // 啊 is B0 A1: its second byte and a lone A1 after it are no blank.
      {"\xB0\xA1\xA1", "\xB0\xA1\xA1"},
      // a, an ideographic space, then a lone A1: nothing at the end is blank.
      {"a\xA1\xA1\xA1", "a\xA1\xA1\xA1"},
      {"\xA1\xA1\xA1", "\xA1"},
      {Gbk("啊 "), Gbk("啊")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(TrimBlanks(c.text), c.expected);
  }
}

TEST(NumberToText, WritesAsPercentD) {
  struct Case {
    std::int32_t value;
    std::string text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {-1, "-1"},
      {32'768, "32768"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToText(c.value), c.text);
}

TEST(FindLastSingleByte, SkipsSecondBytesOfDoubleByteCharacters) {
  struct Case {
    std::string text;
    std::size_t expected;
  };
  constexpr std::size_t npos = std::string_view::npos;
  const Case cases[] = {
      {"", npos},
      {"C:\\dir\\prog.exe", 6},
      {"prog.exe", npos},
      {Gbk("C:\\乗"), 2},  // 乗 is 81 5C
      {Gbk("乗乗"), npos},
      {"a\\\xB0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(FindLastSingleByte(c.text, '\\'), c.expected);
  }
}

}  // namespace
}  // namespace qv::text
