#include "text/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "text/encoding.h"

namespace qv::text {
namespace {

TEST(TextToInteger, ReadsTheClassSizeAsWritten) {
  struct Case {
    std::string text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"40", 40},
      {"  40", 40},
      {"\t\n\v\f\r 40", 40},
      {"+40", 40},
      {"-40", -40},
      {Gbk("40人"), 40},
      {Gbk("４０"), 40},
      {Gbk("　40"), 40},
      {Gbk(" 　\t　４0"), 40},
      {Gbk("＋40"), 40},
      {Gbk("－４０"), -40},
      {"4 0", 4},
      {"40.5", 40},
      {"0x28", 0},
      {"007", 7},
      {"4294967297", 1},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"4294967295", -1},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {Gbk("四十"), 0},
      {"+", 0},
      {"+-4", 0},
      {"- 4", 0},
      {"\xA1", 0},     // a lone lead byte is no blank
      {"\xA3", 0},     // nor the start of a digit
      {Gbk("、4"), 0},  // A1 A2: shares its lead byte with the ideographic space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(TextToInteger(c.text), c.value);
  }
}

}  // namespace
}  // namespace qv::text
