/*
 * Checks the INI reading rules at two levels: FindIniValue looks up a section and key in bytes
 * already in memory, while ReadIniValue and ReadWholeIniValue open a file by its GBK path and
 * apply the same rules. Test texts are written in UTF-8 and passed through Gbk, so the functions
 * see GBK bytes; cases with NUL bytes use std::string literals instead. ReadIniValue cuts a value
 * to the profile buffer, and ReadWholeIniValue keeps it whole but gives no value when a NUL cuts
 * it. Files that begin with a byte-order mark are decoded into GBK before the same rules apply.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "support/temp_dir.h"
#include "support/unicode_files.h"
#include "test_files.h"
#include "text/encoding.h"

namespace qv::platform {
namespace {

using text::Gbk;

// One lookup: content, section and key as UTF-8, plus the expected value, where an empty one also
// stands for not found.
struct FindCase {
  const char* what;
  const char* content;  // UTF-8 here, GBK in the test
  const char* section;
  const char* key;
  const char* expected;
};

// Blanks include TAB and VT and are trimmed at both ends of names and values but kept inside; then
// one matching pair of quotes is taken off, so k= " v " reads as " v " with its inner blanks.
TEST(IniRead, FindsValuesByTheProfileRules) {
  // Only the first copy of a section and the first of repeated keys count: in [S] a=1 [T] [s] k=2
  // the later [s] is ignored, so k is not found.
  const FindCase cases[] = {
      {"empty content", "", "S", "k", ""},
      {"missing section", "[T]\r\nk=v\r\n", "S", "k", ""},
      {"missing key", "[S]\r\nj=v\r\n", "S", "k", ""},
      {"empty value", "[S]\r\nk=\r\n", "S", "k", ""},
      {"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
      {"section and key ignore ASCII case", "[sEc]\r\nKeY=v\r\n", "SeC", "kEy", "v"},
      {"blanks around names", " \t[ \vS\t ]\r\n \t k \v= v\r\n", "S", "k", "v"},
      {"blanks around the value", "[S]\r\nk=\t \v v w \t\v\r\n", "S", "k", "v w"},
      {"text after the header's bracket", "[S] tail ; x\r\nk=v\r\n", "S", "k", "v"},
      {"double quotes removed", "[S]\r\nk= \" v \" \r\n", "S", "k", " v "},
      {"single quotes removed", "[S]\r\nk='v'\r\n", "S", "k", "v"},
      {"only one pair removed", "[S]\r\nk=\"\"v\"\"\r\n", "S", "k", "\"v\""},
      {"mismatched quotes stay", "[S]\r\nk=\"v'\r\n", "S", "k", "\"v'"},
      {"a lone quote stays", "[S]\r\nk=\"\r\n", "S", "k", "\""},
      {"inner quotes stay", "[S]\r\nk=a \"b\" c\r\n", "S", "k", "a \"b\" c"},
      {"comment line", "[S]\r\n;k=v\r\n", "S", "k", ""},
      {"indented comment line", "[S]\r\n \t;k=v\r\nk=w\r\n", "S", "k", "w"},
      {"hash is no comment", "[S]\r\n#k=v\r\n", "S", "#k", "v"},
      {"semicolon inside a value", "[S]\r\nk=a;b\r\n", "S", "k", "a;b"},
      {"a commented header opens no section", ";[S]\r\nk=v\r\n", "S", "k", ""},
      {"first of repeated keys wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
      {"only the first copy of a section", "[S]\r\na=1\r\n[T]\r\n[s]\r\nk=2\r\n", "S", "k", ""},
      {"a line without = is no key", "[S]\r\nk\r\nk v\r\n", "S", "k", ""},
      {"split at the first =", "[S]\r\nk=b=v\r\n", "S", "k", "b=v"},
      {"keys before the first section", "k=v\r\n[S]\r\n", "S", "k", ""},
      {"a section ends at the next header", "[S]\r\n[T]\r\nk=v\r\n", "S", "k", ""},
      {"LF line ends", "[S]\na=1\nk=v\n", "S", "k", "v"},
      {"CR line ends", "[S]\ra=1\rk=v\r", "S", "k", "v"},
      {"mixed line ends", "[T]\r\n[S]\rx\n\r\nk=v", "S", "k", "v"},
      {"last line without its end", "[S]\r\nk=v", "S", "k", "v"},
      {"a CR ends the value", "[S]\r\nk=v\rw=x\r\n", "S", "k", "v"},
      {"GBK names", "[程序配置]\r\n班级人数=42\r\n", "程序配置", "班级人数", "42"},
      {"GBK value with blanks inside", "[学号数据]\r\n7=　张 三　\r\n", "学号数据", "7",
       "　张 三　"},
      // 乤 is 81 61 and 丄 is 81 41: a trail byte is no letter.
      {"trail byte not folded in a section", "[乤]\r\nk=v\r\n", "丄", "k", ""},
      {"trail byte not folded in a key", "[S]\r\n乤=v\r\n", "S", "丄", ""},
      {"a twin name matches itself", "[丄]\r\n乤=v\r\n", "丄", "乤", "v"},
      // 乚 is 81 5D: its trail byte is not the closing bracket.
      {"bracket as a trail byte", "[乚x]\r\nk=v\r\n", "乚x", "k", "v"},
      // Keys without letters are found by their bytes, wherever they stand.
      {"number key inside a value first", "[S]\r\nx=7\r\n7=v\r\n", "S", "7", "v"},
      {"number key inside a longer key", "[S]\r\n17=a\r\n77=b\r\n7=c\r\n", "S", "7", "c"},
      {"number key as a longer key only", "[S]\r\n77=b\r\n", "S", "7", ""},
      {"number key behind blanks", "[S]\r\n \t7 =v\r\n", "S", "7", "v"},
      {"number key in the next section", "[S]\r\n1=a\r\n[T]\r\n7=v\r\n", "S", "7", ""},
      {"GBK key that ends a longer key", "[S]\r\n数据=a\r\n据=b\r\n", "S", "据",
       "b"},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindIniValue(Gbk(c.content), Gbk(c.section), Gbk(c.key)), Gbk(c.expected))
        << c.what;
  }
  // A key without letters is searched for differently from one with letters:
  // every case with the key k gives the same with the key 7.
  for (const FindCase& c : cases) {
    if (std::string_view(c.key) != "k") continue;
    std::string content = c.content;
    // Only ASCII bytes are replaced, and before Gbk runs; every non-ASCII character's UTF-8 bytes
    // lie above 0x7F, so no Chinese character changes.
    for (char& byte : content) {
      if (byte == 'k' || byte == 'K') byte = '7';
    }
    // The key is a plain 7: ASCII reads the same in GBK, so it needs no conversion.
    EXPECT_EQ(FindIniValue(Gbk(content), Gbk(c.section), "7"), Gbk(c.expected))
        << c.what << " (key 7)";
  }
}

// Every text ends at its first NUL: a name or value read from the file does
// too, once blanks and quotes around the whole have been taken off.
TEST(IniRead, NamesAndValuesEndAtTheirFirstNul) {
  using namespace std::string_literals;
  // std::string fields filled from s literals keep the embedded NULs, where a const char* would
  // stop at the first one.
  struct Case {
    const char* what;
    std::string content;
    const char* section;
    const char* key;
    std::string expected;
  };
  // For the blanks row, the value " ab \0 cd " is first trimmed at both ends to "ab \0 cd", then
  // cut at the NUL, leaving ab followed by one blank.
  const Case cases[] = {
      {"value", "[S]\r\nk=ab\0cd\r\n"s, "S", "k", "ab"},
      {"value that is a NUL", "[S]\r\nk=\0cd\r\n"s, "S", "k", ""},
      {"quoted value", "[S]\r\nk=\"ab\0cd\"\r\n"s, "S", "k", "ab"},
      {"blanks before the NUL stay", "[S]\r\nk= ab \0 cd \r\n"s, "S", "k", "ab "},
      {"key name", "[S]\r\nk\0junk=v\r\n"s, "S", "k", "v"},
      {"number key name", "[S]\r\n7\0junk=v\r\n"s, "S", "7", "v"},
      {"a NUL first leaves an empty name", "[S]\r\n\0k=v\r\n"s, "S", "k", ""},
      {"section name", "[S\0junk]\r\nk=v\r\n"s, "S", "k", "v"},
      {"the next line is read as ever", "[S]\r\nj=a\0\r\nk=v\r\n"s, "S", "k", "v"},
      {"a class list", "[S]\r\nk=A|B|\0..\\..\\x|\r\n"s, "S", "k", "A|B|"},
  };
  for (const Case& c : cases) {
    // No Gbk here: every text is ASCII, so its bytes are the same in GBK.
    EXPECT_EQ(FindIniValue(c.content, c.section, c.key), c.expected) << c.what;
  }
}

class IniFileRead : public testing::Test {
 protected:
  // Every call writes the same file name, which holds Chinese and a blank, so a loop overwrites
  // one file; the returned GBK path is what the readers take.
  std::string Write(std::string_view bytes) {
    const std::filesystem::path file = dir_.path() / "班级 一.ini";
    test::Put(file, bytes);
    return test::GbkPath(file);
  }
  test::TempDir dir_;
};

// A missing file, a file in a missing folder and a folder in the file's place all read as empty.
TEST_F(IniFileRead, MissingFileAndFolderReadEmpty) {
  EXPECT_EQ(ReadIniValue(test::GbkPath(dir_.path() / "none.ini"), "S", "k"), "");
  EXPECT_EQ(ReadWholeIniValue(test::GbkPath(dir_.path() / "no" / "x.ini"), "S", "k"), "");
  EXPECT_EQ(ReadIniValue(test::GbkPath(dir_.path()), "S", "k"), "");
}

TEST_F(IniFileRead, ReadsFromAPathWithChineseAndBlanks) {
  const std::string path = Write(Gbk("[程序配置]\r\n班级名=一班|二班|\r\n"));
  EXPECT_EQ(ReadIniValue(path, Gbk("程序配置"), Gbk("班级名")), Gbk("一班|二班|"));
}

TEST_F(IniFileRead, ReadsAreCutToTheBufferButWholeReadsAreNot) {
  // kLimit+1 bytes of a come back as kLimit. With kLimit-1 bytes of a before the two-byte 班, the
  // character would straddle the cut, so it is dropped whole rather than leaving its first byte.
  // With kLimit-2 bytes of a, it ends exactly at the limit and stays.
  constexpr std::size_t kLimit = kProfileBufferSize - 1;
  const std::string doubleByte = Gbk("班");
  struct Case {
    const char* what;
    std::string value;
    std::string cut;
  };
  const Case cases[] = {
      {"exactly at the limit", std::string(kLimit, 'a'), std::string(kLimit, 'a')},
      {"one byte over", std::string(kLimit + 1, 'a'), std::string(kLimit, 'a')},
      {"a double-byte character across the cut",
       std::string(kLimit - 1, 'a') + doubleByte + "b", std::string(kLimit - 1, 'a')},
      {"a double-byte character ending at the cut",
       std::string(kLimit - 2, 'a') + doubleByte + "b", std::string(kLimit - 2, 'a') + doubleByte},
  };
  for (const Case& c : cases) {
    const std::string path = Write("[S]\r\nk=" + c.value + "\r\n");
    EXPECT_EQ(ReadIniValue(path, "S", "k"), c.cut) << c.what;
    // The whole read returns every value in full, including those past the limit.
    EXPECT_EQ(ReadWholeIniValue(path, "S", "k"), c.value) << c.what;
  }
}

// A NUL cuts a value for every read; a whole read, on which an update builds,
// refuses such a value rather than give a part that would replace the whole.
TEST_F(IniFileRead, AWholeReadRefusesAValueThatANulCuts) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string bytes;
    std::string read;
    // nullopt where the value found is cut by a NUL; otherwise the same as the plain read.
    std::optional<std::string> wholeRead;
  };
  // When keys repeat, only the first counts: a NUL in it refuses the whole read without falling
  // back to the second, while a NUL in the second does not matter.
  std::vector<Case> cases = {
      {"names after a NUL", "[S]\r\nk=A|\0B|\r\n"s, "A|", std::nullopt},
      {"a NUL inside quotes", "[S]\r\nk=\" A|\0B|\"\r\n"s, " A|", std::nullopt},
      {"a NUL last", "[S]\r\nk=A|\0\r\n"s, "A|", std::nullopt},
      {"a NUL first", "[S]\r\nk=\0A|\r\n"s, "", std::nullopt},
      {"a NUL in the key's name", "[S]\r\nk\0x=A|\r\n"s, "A|", "A|"},
      {"a NUL in another line", "[S]\r\nj=\0\r\nk=A|\r\n;\0\r\n"s, "A|", "A|"},
      {"a NUL in the first of repeated keys", "[S]\r\nk=A|\0\r\nk=B|\r\n"s, "A|",
       std::nullopt},
      {"a NUL in a repeated key", "[S]\r\nk=A|\r\nk=B|\0\r\n"s, "A|", "A|"},
  };
  for (const test::UnicodeForm& form : test::kUnicodeForms) {
    // Each Unicode form repeats the names-after-a-NUL row, with the NUL as a character of that
    // encoding, and must give the same results as GBK.
    cases.push_back({form.name, form.File(u"[S]\r\nk=A|\0B|\r\n"s), "A|", std::nullopt});
  }
  for (const Case& c : cases) {
    const std::string path = Write(c.bytes);
    EXPECT_EQ(ReadIniValue(path, "S", "k"), c.read) << c.what;
    EXPECT_EQ(ReadWholeIniValue(path, "S", "k"), c.wholeRead) << c.what;
  }
}

// A file that begins with a byte-order mark is read in the encoding it names,
// as Windows reads UTF-16LE and Wine also UTF-16BE and UTF-8: its names and
// values as GBK texts.
TEST_F(IniFileRead, ReadsAUnicodeFileAsGbk) {
  struct Case {
    const char* what;
    // form.File encodes this text and puts it after the mark; the expected value is compared as
    // GBK.
    std::u16string text;  // after the mark
    const char* section;  // UTF-8 here, GBK in the test
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Chinese names and value", u"[程序配置]\r\n班级名=一班|二班|\r\n", "程序配置", "班级名",
       "一班|二班|"},
      {"the INI rules as ever", u"; 注\n[s]\n  K = \" 张三 \" \n", "S", "k", " 张三 "},
      {"a number key", u"[学号数据]\r\n17=x\r\n7=王五\r\n", "学号数据", "7", "王五"},
      {"a character GBK lacks reads as ?", u"[S]\r\nk=a😀b\r\n", "S", "k", "a?b"},
      {"the mark alone", u"", "S", "k", ""},
  };
  // Every case runs in each Unicode form, and both reads must give the same short value.
  for (const test::UnicodeForm& form : test::kUnicodeForms) {
    for (const Case& c : cases) {
      const std::string path = Write(form.File(c.text));
      EXPECT_EQ(ReadIniValue(path, Gbk(c.section), Gbk(c.key)), Gbk(c.expected))
          << form.name << ": " << c.what;
      EXPECT_EQ(ReadWholeIniValue(path, Gbk(c.section), Gbk(c.key)), Gbk(c.expected))
          << form.name << ": " << c.what;
    }
  }
}

// What the file's encoding does not allow reads as "?", once for each broken
// piece; a file without a mark is GBK, whatever it holds.
TEST_F(IniFileRead, BrokenUnicodeReadsAsQuestionMarksAndNoMarkAsGbk) {
  using test::Utf16Be;
  using test::Utf16Le;
  const std::string& utf8Mark = test::kUtf8Mark;
  struct Case {
    const char* what;
    std::string bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"UTF-16LE: an unpaired surrogate",
       test::kUtf16LeMark + Utf16Le(u"[S]\r\nk=a\xDC00" u"b\r\n"), "a?b"},
      {"UTF-16BE: an unpaired surrogate",
       test::kUtf16BeMark + Utf16Be(u"[S]\r\nk=a\xD800" u"b\r\n"), "a?b"},
      {"UTF-16BE: an odd last byte", test::kUtf16BeMark + Utf16Be(u"[S]\r\nk=ab") + "c", "ab?"},
      {"UTF-8: a byte that starts nothing", utf8Mark + "[S]\r\nk=a\xFF" "b\r\n", "a?b"},
      {"UTF-8: a character cut short", utf8Mark + "[S]\r\nk=a\xE4\xB8" "b\r\n", "a?b"},
      {"UTF-8: GBK text behind the mark", utf8Mark + Gbk("[S]\r\nk=班\r\n"), "??"},
      {"no mark: UTF-16 is no INI text", Utf16Le(u"[S]\r\nk=v\r\n"), ""},
      {"no mark: UTF-8 text is GBK bytes", "[S]\r\nk=\xE4\xB8\x80\r\n", "\xE4\xB8\x80"},
      {"half a mark is GBK", "\xEF\xBB[S]\r\nk=v\r\n", ""},
  };
  for (const Case& c : cases) {
    const std::string path = Write(c.bytes);
    EXPECT_EQ(ReadIniValue(path, "S", "k"), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace qv::platform
