/*
 * Tests the conversions between UTF-8, GBK and the three Unicode forms: conversions that succeed
 * must round-trip, and unrepresentable or malformed input must give nullopt rather than partial
 * text. The substituting variant is checked to put one '?' per broken piece. kSpellings ties each
 * Unicode value to the test helper that spells its bytes, so each case is written once as a u""
 * text and run through all three forms. A threaded case checks that conversions running at once
 * agree with a single result.
 */
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/unicode_files.h"

namespace qv::text {
namespace {

// Each case is checked in both directions, so the table pins the exact bytes each way; the empty
// text and the embedded NUL (length 3) show that input is handled by length, not up to a NUL.
TEST(Encoding, KnownCharactersHaveTheirCodePageBytes) {
  struct Case {
    std::string utf8;
    std::string gbk;
  };
  const Case cases[] = {
      {"", ""},
      {"Qorvalin 1=A|", "Qorvalin 1=A|"},
      {"啊", "\xB0\xA1"},
      {"　", "\xA1\xA1"},            // ideographic space
      {"４０", "\xA3\xB4\xA3\xB0"},  // full-width digits
      {"亅", "\x81\x7C"},            // second byte is "|"
      {"€", "\x80"},                 // the single byte that code page 936 adds to GBK
      {"€€€€€€€€", std::string(8, '\x80')},  // each of its bytes grows to three
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
  }
}

TEST(Encoding, ProgramTextsSurviveARoundTrip) {
  const std::string texts[] = {
      "设置成功，需要重启程序才能看到效果，是否重启？",
      "请确保班级名、班级人数和学号信息已填写！",
      "C:\\程序\\数据\\三年级（2）班.ini",
      "学号数据\r\n1=张三\r\n2=李四",
  };
  for (const std::string& utf8 : texts) {
    SCOPED_TRACE(utf8);
    const auto gbk = Utf8ToGbk(utf8);
    ASSERT_TRUE(gbk.has_value());
    // Guards against a conversion that merely returns its input: these texts must come out as
    // different bytes and still convert back.
    EXPECT_NE(*gbk, utf8);
    EXPECT_EQ(GbkToUtf8(*gbk), utf8);
  }
}

// A valid prefix ("ab" before the emoji, "abc" before the lead byte) must not be returned on its
// own: the whole result is nullopt.
TEST(Encoding, RefusesWhatTheOtherSideCannotHold) {
  const std::string notGbkRepresentable[] = {
      "\xF0\x9F\x98\x80",    // emoji
      "ab\xF0\x9F\x98\x80",  // emoji after text that would convert
      "\xC3",                // truncated UTF-8
      "\xE2\x82",            // truncated UTF-8
      "\xFF",                // never valid in UTF-8
  };
  for (const std::string& utf8 : notGbkRepresentable) {
    // PrintToString escapes the invalid bytes, so the trace stays readable.
    SCOPED_TRACE(::testing::PrintToString(utf8));
    EXPECT_EQ(Utf8ToGbk(utf8), std::nullopt);
  }

  const std::string invalidGbk[] = {
      "\xB0",      // lead byte at the end
      "abc\xB0",   // lead byte at the end after valid text
      "\xB0\x20",  // lead byte with an ASCII second byte
      "\xFF",      // no character starts with FF
      "\xA2\xE3",  // GB18030's euro sign, unassigned in GBK
  };
  for (const std::string& gbk : invalidGbk) {
    SCOPED_TRACE(::testing::PrintToString(gbk));
    EXPECT_EQ(GbkToUtf8(gbk), std::nullopt);
  }
}

struct Spelling {
  Unicode encoding;
  const char* name;
  std::string (*spell)(std::u16string_view units);
};

const Spelling kSpellings[] = {
    {Unicode::kUtf8, "UTF-8", &test::Utf8},
    {Unicode::kUtf16Le, "UTF-16LE", &test::Utf16Le},
    {Unicode::kUtf16Be, "UTF-16BE", &test::Utf16Be},
};

// Gives "?" for an encoding missing from kSpellings, so the trace still prints.
std::string NameOf(Unicode encoding) {
  for (const Spelling& spelling : kSpellings) {
    if (spelling.encoding == encoding) return spelling.name;
  }
  return "?";
}

// The eight cases run under each of the three spellings, 24 traces in all. An emoji is one '?'
// whether it arrives as four UTF-8 bytes or as a UTF-16 surrogate pair.
TEST(Encoding, UnicodeConvertsExactlyOrSubstitutesWhereAskedTo) {
  struct Case {
    const char* what;
    std::u16string text;
    std::optional<std::string> exact;  // nullopt: refused
    std::string substituted;           // with "?" for what does not convert
  };
  const Case cases[] = {
      {"empty", u"", "", ""},
      {"ASCII and line ends", u"[S]\r\nk=v\r\n", "[S]\r\nk=v\r\n", "[S]\r\nk=v\r\n"},
      {"Chinese", u"班级名=一班|", Gbk("班级名=一班|"), Gbk("班级名=一班|")},
      {"the euro sign", u"€", "\x80", "\x80"},
      {"second byte is a bar", u"亅|", "\x81\x7C|", "\x81\x7C|"},
      {"a NUL", std::u16string(u"a\0b", 3), std::string("a\0b", 3), std::string("a\0b", 3)},
      {"a character GBK lacks", u"a😀b", std::nullopt, "a?b"},
      {"two in a row", u"😀😀班", std::nullopt, "??" + Gbk("班")},
  };
  for (const Spelling& spelling : kSpellings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(spelling.name) + ": " + c.what);
      const std::string bytes = spelling.spell(c.text);
      EXPECT_EQ(UnicodeToGbk(spelling.encoding, bytes), c.exact);
      EXPECT_EQ(UnicodeToGbkSubstituting(spelling.encoding, bytes, '?'), c.substituted);
      // Only exact cases are converted back, since a substituted '?' cannot give the original
      // character.
      if (c.exact) {
        EXPECT_EQ(GbkToUnicode(spelling.encoding, *c.exact), bytes);
      }
    }
    // A lead byte with no second byte must be refused for every target form, even after valid
    // text.
    EXPECT_EQ(GbkToUnicode(spelling.encoding, "ab\xB0"), std::nullopt)
        << spelling.name << ": a lead byte alone";
  }
}

// Bytes that the encoding does not allow are refused, or substituted once for
// each broken piece: a character cut short counts once, a byte that can start
// nothing once on its own.
TEST(Encoding, BrokenSequencesAreRefusedOrSubstitutedPieceByPiece) {
  struct Case {
    const char* what;
    Unicode encoding;
    std::string bytes;
    std::string substituted;
  };
  using test::Utf16Be;
  using test::Utf16Le;
  const Case cases[] = {
      {"a lone high surrogate", Unicode::kUtf16Le, Utf16Le(u"a\xD800" u"b"), "a?b"},
      {"a lone low surrogate", Unicode::kUtf16Le, Utf16Le(u"a\xDC00" u"b"), "a?b"},
      {"a high surrogate last", Unicode::kUtf16Le, Utf16Le(u"ab\xD800"), "ab?"},
      {"a pair, then a lone low one", Unicode::kUtf16Le, Utf16Le(u"😀\xDC00班"),
       std::string("??") + Gbk("班")},
      {"an odd byte count", Unicode::kUtf16Le, Utf16Le(u"ab") + "c", "ab?"},
      {"a lone high surrogate", Unicode::kUtf16Be, Utf16Be(u"a\xD800" u"b"), "a?b"},
      {"a lone low surrogate", Unicode::kUtf16Be, Utf16Be(u"a\xDC00" u"b"), "a?b"},
      {"a pair, then a lone low one", Unicode::kUtf16Be, Utf16Be(u"😀\xDC00班"),
       std::string("??") + Gbk("班")},
      {"an odd byte count", Unicode::kUtf16Be, Utf16Be(u"ab") + "c", "ab?"},
      {"a byte that starts nothing", Unicode::kUtf8, "a\xFF" "b", "a?b"},
      {"continuation bytes alone", Unicode::kUtf8, "a\x80\xBF" "b", "a??b"},
      {"a character cut short", Unicode::kUtf8, "a\xE4\xB8" "b", "a?b"},
      {"a character cut short at the end", Unicode::kUtf8, "a\xF0\x9F\x98", "a?"},
      {"an overlong form", Unicode::kUtf8, "\xC0\x80" "b", "??b"},
      {"an overlong three-byte form", Unicode::kUtf8, "\xE0\x80\x80", "???"},
      {"an overlong four-byte form", Unicode::kUtf8, "\xF0\x80\x80\x80", "????"},
      {"a surrogate", Unicode::kUtf8, test::Utf8(u"\xD800") + "b", "???b"},
      {"past U+10FFFF", Unicode::kUtf8, "\xF4\x90\x80\x80", "????"},
      {"a broken piece, then Chinese", Unicode::kUtf8, std::string("\xE4") + test::Utf8(u"班"),
       std::string("?") + Gbk("班")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.encoding) + ": " + c.what);
    // Every case must also be refused outright, so substitution is the only way past these bytes.
    EXPECT_EQ(UnicodeToGbk(c.encoding, c.bytes), std::nullopt);
    EXPECT_EQ(UnicodeToGbkSubstituting(c.encoding, c.bytes, '?'), c.substituted);
  }
}

// Four threads each convert 200 times in both directions. Each thread increments only its own
// counter, so the counts need no locking, and comparing the whole vector shows which thread
// disagreed.
TEST(Encoding, ConvertsOnSeveralThreadsAtOnce) {
  std::string utf8;
  for (int i = 0; i < 200; ++i) utf8 += "班级名" + std::to_string(i) + "|";
  // The dereference relies on these characters converting; the first test covers them.
  const std::string gbk = *Utf8ToGbk(utf8);

  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int& count : mismatches) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        if (Utf8ToGbk(utf8) != gbk || GbkToUtf8(gbk) != utf8) ++count;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

// Gbk converts a fixed text directly to bytes and ends the process on failure instead of returning
// nullopt; EXPECT_DEATH matches its message.
TEST(EncodingDeathTest, GbkAbortsOnAFixedTextThatGbkCannotHold) {
  EXPECT_EQ(Gbk("开始"), "\xBF\xAA\xCA\xBC");
  EXPECT_DEATH(Gbk("开始\xF0\x9F\x98\x80"), "not representable in GBK");
}

}  // namespace
}  // namespace qv::text
