/*
 * Checks the INI writer against the reader's rules. WithIniValue returns content with one key set,
 * and the cases compare its output byte for byte. CanStoreIniValue tells whether a section, key
 * and value would read back, and two tests tie it to what FindIniValue finds in the writer's
 * output. WriteIniValue applies the same change to a file given by a GBK path: it creates the file
 * in an existing folder, keeps its mode and Unicode encoding, and returns false with nothing on
 * disk changed when it cannot write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "support/temp_dir.h"
#include "support/unicode_files.h"
#include "test_files.h"
#include "text/encoding.h"

namespace qv::platform {
namespace {

using text::Gbk;
using test::Put;
using test::Slurp;

// One in-memory write: before is the content, and after is the exact bytes expected.
struct WriteCase {
  const char* what;
  const char* before;  // UTF-8 here, GBK in the test
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

// Added text always ends in CRLF while existing lines keep their own ends: in [S]\ra=1\r; x\r the
// new key goes straight after a=1, before the note, as k=v\r\n. A replaced key's line is rewritten
// whole, keeping the file's spelling of the name, so  KEY = old  becomes KEY=new.
TEST(IniWrite, PlacesTheValueAndKeepsEveryOtherByte) {
  // Quotes are added when trimming or quote removal on reading would change the value: a leading
  // blank, a trailing TAB, or a value already wrapped in a pair.
  const WriteCase cases[] = {
      {"empty content", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
      {"new section after a line end", "[A]\r\na=1\r\n", "S", "k", "v",
       "[A]\r\na=1\r\n[S]\r\nk=v\r\n"},
      {"new section after an LF", "[A]\na=1\n", "S", "k", "v", "[A]\na=1\n[S]\r\nk=v\r\n"},
      {"new section when the last line has no end", "[A]\r\na=1", "S", "k", "v",
       "[A]\r\na=1\r\n[S]\r\nk=v\r\n"},
      {"new key after the section's last key", "[S]\r\na=1\r\n; note\r\n\r\n[T]\r\nb=2\r\n",
       "S", "k", "v", "[S]\r\na=1\r\nk=v\r\n; note\r\n\r\n[T]\r\nb=2\r\n"},
      {"new key after a key line that ends with CR", "[S]\ra=1\r; x\r", "S", "k", "v",
       "[S]\ra=1\rk=v\r\n; x\r"},
      {"new key in a section without keys", "[S]\r\n; only a note\r\n[T]\r\n", "S", "k", "v",
       "[S]\r\nk=v\r\n; only a note\r\n[T]\r\n"},
      {"new key after a header without a line end", "[S]", "S", "k", "v", "[S]\r\nk=v\r\n"},
      {"new key after a last key without a line end", "[S]\r\na=1", "S", "k", "v",
       "[S]\r\na=1\r\nk=v\r\n"},
      {"new key goes to the first copy of a section", "[S]\r\na=1\r\n[S]\r\nb=2\r\n", "S", "k",
       "v", "[S]\r\na=1\r\nk=v\r\n[S]\r\nb=2\r\n"},
      {"replaced key keeps the file's name and the rest", "; head\r\n[s]\r\n  KEY = old \r\nz=9\r\n",
       "S", "key", "new", "; head\r\n[s]\r\nKEY=new\r\nz=9\r\n"},
      {"replaced key in an LF file", "[S]\nk=old\nz=9\n", "S", "k", "new",
       "[S]\nk=new\r\nz=9\n"},
      {"first of repeated keys replaced", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "3",
       "[S]\r\nk=3\r\nk=2\r\n"},
      {"key of another section untouched", "[T]\r\nk=1\r\n[S]\r\nk=2\r\n", "S", "k", "3",
       "[T]\r\nk=1\r\n[S]\r\nk=3\r\n"},
      {"commented key is not replaced", "[S]\r\na=1\r\n;k=1\r\n", "S", "k", "2",
       "[S]\r\na=1\r\nk=2\r\n;k=1\r\n"},
      {"GBK names", "[程序配置]\r\n班级名=一班|\r\n", "程序配置", "班级名", "一班|二班|",
       "[程序配置]\r\n班级名=一班|二班|\r\n"},
      {"trail byte not folded: a twin is another key", "[S]\r\n乤=1\r\n", "S", "丄", "2",
       "[S]\r\n乤=1\r\n丄=2\r\n"},
      {"a leading blank is kept in quotes", "", "S", "k", " 一班|", "[S]\r\nk=\" 一班|\"\r\n"},
      {"a trailing TAB is kept in quotes", "", "S", "k", "v\t", "[S]\r\nk=\"v\t\"\r\n"},
      {"a quoted value is quoted again", "", "S", "k", "'v'", "[S]\r\nk=\"'v'\"\r\n"},
      {"blanks inside need no quotes", "", "S", "k", "a b", "[S]\r\nk=a b\r\n"},
      {"one quote needs no quotes", "", "S", "k", "\"v", "[S]\r\nk=\"v\r\n"},
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(WithIniValue(Gbk(c.before), Gbk(c.section), Gbk(c.key), Gbk(c.value)),
              Gbk(c.after))
        << c.what;
  }
}

TEST(IniWrite, EveryStorableValueReadsBackAsWritten) {
  // Empty, blanks-only, quote-wrapped and markup-like values are each written into empty content,
  // over an old value, after an unended line in S, and after another section.
  const char* const values[] = {
      "",      "v",        " v",     "v ",     " \t\v",  "\"v\"", "'v'", "\"\"",
      "''",    "\" v \"", "\"",     "a=b",    ";v",     "[v]",   "　张三　", "乗\\",
  };
  const char* const contents[] = {"", "[S]\r\nk=old\r\n", "[S]\nother=1", "[A]\r\n"};
  for (const char* content : contents) {
    for (const char* value : values) {
      const std::string written = WithIniValue(Gbk(content), "S", "k", Gbk(value));
      // Whatever WithIniValue writes, FindIniValue must return the value unchanged, so a
      // blanks-only value such as " \t\v" has to come out quoted.
      EXPECT_EQ(FindIniValue(written, "S", "k"), Gbk(value))
          << "value [" << value << "] into [" << content << "]";
    }
  }
}

TEST(IniWrite, KeepsNulBytesOfLinesItDoesNotTouchAndStoresNone) {
  using namespace std::string_literals;
  // Only the replaced line loses its NUL, since it is rewritten whole; NULs in untouched lines
  // stay byte for byte.
  EXPECT_EQ(WithIniValue("[S]\r\nx=a\0b\r\nk=old\0old\r\n; \0\r\n"s, "S", "k", "new"),
            "[S]\r\nx=a\0b\r\nk=new\r\n; \0\r\n"s);
  // Any NUL in a section, key or value is refused, since the reader would cut the text there.
  EXPECT_FALSE(CanStoreIniValue("S", "k", "a\0b"s));
  EXPECT_FALSE(CanStoreIniValue("S", "k\0"s, "v"));
  EXPECT_FALSE(CanStoreIniValue("S\0"s, "k", "v"));
}

TEST(IniWrite, RefusesTextsThatWouldNotReadBack) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    bool storable;
  };
  // A key that begins with [ may not meet a value holding ]: key [k with a]| would be written as
  // [k=a]|, which the reader takes as a header followed by text. Keys that do not begin with [
  // take bracketed values freely.
  const Case cases[] = {
      {"S", "k", "v", true},
      {"程序配置", "班级名", "一班|", true},
      {"S", "k", "a\r\nb", false},
      {"S", "k", "a\nb", false},
      {"S", "k", "a\rb", false},
      {"S\r\n", "k", "v", false},
      {"S", "k\n", "v", false},
      {"S]", "k", "v", false},
      {" S", "k", "v", false},
      {"S", "k=j", "v", false},
      {"S", "k ", "v", false},
      {"S", ";k", "v", false},
      {"S", "[k]", "v", false},
      {"S", "[k", "v]", false},
      {"S", "[k", "a]|", false},
      {"S", "[k", " ]", false},
      {"S", "[k", "v", true},
      {"S", "[k", "乚", true},  // 81 5D: its trail byte closes no header
      {"S", "k", "v]", true},
      {"程序配置", "班级名", "[一班]|", true},
      {"程序配置", "班级名", "a]|", true},
      {"程序配置", "班级名", " [一班]|", true},
      {"学号数据", "7", "[张三]", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanStoreIniValue(Gbk(c.section), Gbk(c.key), Gbk(c.value)), c.storable)
        << c.section << " / " << c.key << " / " << c.value;
  }
}

// The promise both ways: the texts are storable exactly when the lines the
// writer makes of them give the value back, wherever the writer puts them.
// (No empty value: a key that is never found reads as one too.)
TEST(IniWrite, StorableExactlyWhenTheWrittenLinesReadBack) {
  // The texts mix names that are empty, bracketed, start with a blank or contain =, ; or #, with
  // values whose ] or quotes could change how a line reads.
  const char* const sections[] = {"S", "", "[S", "S]", " S", "乚", "[S]"};
  const char* const keys[] = {"k", "", "[k", "k]", "[k]", ";k", "#k", " k", "k=j", "乚", "[乚"};
  const char* const values[] = {"v",   "v]", "]", "a]|", "[一班]|", " ]", "\"v]\"",
                                "'v'", "乚", "=", ";",   "[",       "[v]"};
  for (const char* section : sections) {
    const std::string s = Gbk(section);
    // Three places the writer may use: empty content for a new section, a section whose last line
    // has no end, and an existing copy of s before [B] for a new key in it.
    const std::string contents[] = {"", "[A]\r\na=1", "[" + s + "]\r\nx=1\r\n[B]\r\n"};
    for (const char* key : keys) {
      for (const char* value : values) {
        bool readsBack = true;
        for (const std::string& content : contents) {
          const std::string written = WithIniValue(content, s, Gbk(key), Gbk(value));
          // && stops trying contents once one fails, which leaves the verdict the same.
          readsBack = readsBack && FindIniValue(written, s, Gbk(key)) == Gbk(value);
        }
        // In both directions: a refused text must fail to read back in at least one place, and an
        // accepted one must read back in all three.
        EXPECT_EQ(CanStoreIniValue(s, Gbk(key), Gbk(value)), readsBack)
            << "[" << section << "] " << key << " = " << value;
      }
    }
  }
}

class IniFileWrite : public testing::Test {
 protected:
  test::TempDir dir_;
};

TEST_F(IniFileWrite, CreatesAMissingFileInAFolderWithChineseAndBlanks) {
  const std::filesystem::path folder = dir_.path() / "数据 乗";
  std::filesystem::create_directory(folder);
  const std::filesystem::path file = folder / "config.ini";
  // The folder exists, and the file is created there with just the new section and key, both
  // ending in CRLF.
  ASSERT_TRUE(WriteIniValue(test::GbkPath(file), Gbk("程序配置"), Gbk("班级名"), Gbk("一班|")));
  EXPECT_EQ(Slurp(file), Gbk("[程序配置]\r\n班级名=一班|\r\n"));
}

TEST_F(IniFileWrite, UpdatesInPlaceKeepingUnrelatedLinesAndMode) {
  const std::filesystem::path file = dir_.path() / "班级.ini";
  // The mixed line ends, the blanks around x and the note after the key must all survive the
  // update.
  Put(file, Gbk(";注释\n[其他]\r\nx = 1 \r\n\r\n[程序配置]\r\n班级名=一班|\r\n; 尾\r\n"));
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  const std::string path = test::GbkPath(file);
  // The leading blank makes the writer quote the value, and ReadIniValue gives it back with the
  // blank.
  ASSERT_TRUE(WriteIniValue(path, Gbk("程序配置"), Gbk("班级名"), Gbk(" 一班|二班|")));
  EXPECT_EQ(Slurp(file),
            Gbk(";注释\n[其他]\r\nx = 1 \r\n\r\n[程序配置]\r\n班级名=\" 一班|二班|\"\r\n; 尾\r\n"));
  EXPECT_EQ(ReadIniValue(path, Gbk("程序配置"), Gbk("班级名")), Gbk(" 一班|二班|"));
  // The file's mode 0640 is still there after the write.
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
}

TEST_F(IniFileWrite, AWriteThatCannotBeDoneChangesNothing) {
  const std::filesystem::path readOnly = dir_.path() / "ro.ini";
  Put(readOnly, "[S]\r\nk=old\r\n");
  std::filesystem::permissions(readOnly, std::filesystem::perms(0444));
  const std::filesystem::path plain = dir_.path() / "plain.ini";
  Put(plain, "[S]\r\nk=old\r\n");

  struct Case {
    const char* what;
    std::filesystem::path target;
    const char* value;
  };
  // The cases are a missing folder, a regular file as the folder, a folder as the target, a
  // read-only file, and a value that a line break would split.
  const Case cases[] = {
      {"missing folder", dir_.path() / "缺少" / "config.ini", "v"},
      {"folder is a file", plain / "config.ini", "v"},
      {"target is a folder", dir_.path(), "v"},
      {"read-only file", readOnly, "new"},
      {"value with a line break", plain, "a\r\n[T]"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WriteIniValue(test::GbkPath(c.target), "S", "k", c.value)) << c.what;
  }
  // The missing folder was not created on the way.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "缺少"));
  EXPECT_EQ(Slurp(readOnly), "[S]\r\nk=old\r\n");
  EXPECT_EQ(Slurp(plain), "[S]\r\nk=old\r\n");
  // Nothing but the two files: no temporary was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                          std::filesystem::directory_iterator()),
            2);
}

// An entry that exists but reads as missing is not a missing file: a write
// must not put a new file in its place.
TEST_F(IniFileWrite, AnEntryThatCannotBeReadIsNeverReplaced) {
  namespace fs = std::filesystem;
  // Four entries that exist: a FIFO, a link to a device, a link to a missing file, and a regular
  // file one byte over kMaxReadFileSize.
  const fs::path fifo = dir_.path() / "管道.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path device = dir_.path() / "零.ini";
  fs::create_symlink("/dev/zero", device);
  const fs::path dangling = dir_.path() / "dangling.ini";
  fs::create_symlink(dir_.path() / "missing.ini", dangling);
  const fs::path oversized = dir_.path() / "大.ini";
  Put(oversized, "[S]\r\nk=old\r\n");
  // resize_file pads the file with zero bytes past its old content.
  fs::resize_file(oversized, kMaxReadFileSize + 1);

  // Each write fails, and afterwards each entry is as it was: the FIFO is still a FIFO, both links
  // point where they did, the size is unchanged, and no file is made behind the dangling link.
  for (const fs::path& entry : {fifo, device, dangling, oversized}) {
    EXPECT_FALSE(WriteIniValue(test::GbkPath(entry), "S", "k", "v")) << entry;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(fs::read_symlink(device), "/dev/zero");
  EXPECT_EQ(fs::read_symlink(dangling), dir_.path() / "missing.ini");
  EXPECT_FALSE(fs::exists(dir_.path() / "missing.ini"));
  EXPECT_EQ(fs::file_size(oversized), kMaxReadFileSize + 1);
  // Only the four entries remain, with nothing put beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 4);
}

// A Unicode file stays in its encoding, mark and all: the line written is in
// that encoding and every other byte is kept.
TEST_F(IniFileWrite, AUnicodeFileStaysInItsEncoding) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    // before and after are the texts behind the mark; form.File adds the mark and encodes them.
    std::u16string before;  // after the mark
    const char* value;      // UTF-8 here, GBK in the test
    std::u16string after;
  };
  // The written line ends in CRLF even in an LF file, and content without a final line end gets
  // one before the new section.
  const Case cases[] = {
      {"the mark alone", u"", "一班|", u"[程序配置]\r\n班级名=一班|\r\n"},
      {"key replaced", u"; 名单\r\n[程序配置]\r\n班级名=一班|\r\nx=1\r\n", "一班|二班|",
       u"; 名单\r\n[程序配置]\r\n班级名=一班|二班|\r\nx=1\r\n"},
      {"key added after the last key", u"[程序配置]\nx=1\n; 尾\n", "一班|",
       u"[程序配置]\nx=1\n班级名=一班|\r\n; 尾\n"},
      {"section added", u"[其他]\r\nx=€", " 一班|",
       u"[其他]\r\nx=€\r\n[程序配置]\r\n班级名=\" 一班|\"\r\n"},
      {"a NUL in another line is kept", u"[程序配置]\r\nx=a\0b\r\n"s, "一班|",
       u"[程序配置]\r\nx=a\0b\r\n班级名=一班|\r\n"s},
  };
  const std::filesystem::path file = dir_.path() / "config.ini";
  for (const test::UnicodeForm& form : test::kUnicodeForms) {
    for (const Case& c : cases) {
      Put(file, form.File(c.before));
      EXPECT_TRUE(
          WriteIniValue(test::GbkPath(file), Gbk("程序配置"), Gbk("班级名"), Gbk(c.value)))
          << form.name << ": " << c.what;
      // Compared as whole bytes, so the mark and every other line must be unchanged.
      EXPECT_EQ(Slurp(file), form.File(c.after)) << form.name << ": " << c.what;
    }
  }
}

// What GBK cannot carry would be lost by writing the file back, so the write
// is refused and the file kept as it is.
TEST_F(IniFileWrite, AUnicodeFileThatGbkCannotCarryIsNotWritten) {
  using test::Utf16Be;
  using test::Utf16Le;
  const std::string le = test::kUtf16LeMark;
  const std::string be = test::kUtf16BeMark;
  const std::string utf8 = test::kUtf8Mark;
  struct Case {
    const char* what;
    std::string bytes;
    std::string value;
  };
  std::vector<Case> cases;
  for (const test::UnicodeForm& form : test::kUnicodeForms) {
    // Two rows per form: a character GBK lacks elsewhere in the file, and a lone byte as the value
    // that is no GBK text.
    cases.push_back({"a character GBK lacks", form.File(u"; 😀\r\n[S]\r\nk=1\r\n"), "2"});
    cases.push_back({"a value that is no GBK text", form.File(u"[S]\r\nk=1\r\n"), "\xB0"});
  }
  // Files whose encoding is broken are refused too, even where the broken part lies in a line
  // other than k.
  const Case broken[] = {
      {"UTF-16LE: an unpaired surrogate", le + Utf16Le(u"[S]\r\nx=\xD800\r\nk=1\r\n"), "2"},
      {"UTF-16LE: an odd byte count", le + Utf16Le(u"[S]\r\nk=1\r\n") + "x", "2"},
      {"UTF-16BE: an unpaired surrogate", be + Utf16Be(u"[S]\r\nx=\xDC00\r\nk=1\r\n"), "2"},
      {"UTF-16BE: an odd byte count", be + Utf16Be(u"[S]\r\nk=1\r\n") + "x", "2"},
      {"UTF-8: a broken sequence", utf8 + "[S]\r\nx=\xE4\xB8\r\nk=1\r\n", "2"},
      {"UTF-8: an overlong form", utf8 + "[S]\r\nx=\xC0\xAF\r\nk=1\r\n", "2"},
      {"UTF-8: GBK text behind the mark", utf8 + Gbk("[S]\r\nx=班\r\nk=1\r\n"), "2"},
  };
  cases.insert(cases.end(), std::begin(broken), std::end(broken));
  const std::filesystem::path file = dir_.path() / "config.ini";
  for (const Case& c : cases) {
    Put(file, c.bytes);
    EXPECT_FALSE(WriteIniValue(test::GbkPath(file), "S", "k", c.value)) << c.what;
    // Each refusal leaves the file byte for byte as Put wrote it.
    EXPECT_EQ(Slurp(file), c.bytes) << c.what;
  }
}

}  // namespace
}  // namespace qv::platform
