/*
 * Checks how a class's roster file is built from pasted text and read back. RosterTextFromPasted
 * turns TAB-separated cells into "="-joined keys. ComposeClassFileText puts a fixed head carrying
 * the class size before that text. ReadClassSizeText and ReadStudentName look values up by a path
 * from ClassRosterFilePath. RosterLookupTest writes one such file into the data folder set up by
 * RosterFolderTest before each test, so lookups run against bytes the composing functions
 * produced, and Unicode-saved copies must read the same as GBK. IsPlainFileName is tested on its
 * own against reserved names, path characters and GBK trail bytes.
 */
#include <string>

#include "roster/class_name.h"
#include "roster/data_paths.h"
#include "roster/roster_file.h"
#include "roster_fixture.h"
#include "support/unicode_files.h"

namespace qv::roster {
namespace {

using test::RosterFolderTest;
using text::Gbk;

TEST(RosterFileText, IsTheFixedHeadSizeFixedMiddleAndRosterByteForByte) {
  const std::string pasted = Gbk("1\t张三\r\n2\t李四\t备注\r\n学号\t姓名\r\n3 王五");
  const std::string roster = RosterTextFromPasted(pasted);
  EXPECT_EQ(roster, Gbk("1=张三\r\n2=李四=备注\r\n学号=姓名\r\n3 王五"));

  // The size text goes in verbatim with its blanks. The head alone is 55 bytes, as the empty call
  // shows, and " 40 " adds its 4 bytes.
  const std::string file = ComposeClassFileText(" 40 ", roster);
  EXPECT_EQ(file, Gbk("[程序配置]\r\n班级人数= 40 \r\n第一次运行=false\r\n\r\n[学号数据]\r\n") +
                      roster);
  EXPECT_EQ(file.size(), 55 + 4 + roster.size());
  EXPECT_EQ(ComposeClassFileText("", "").size(), 55u);
}

class RosterLookupTest : public RosterFolderTest {
 protected:
  void SetUp() override {
    RosterFolderTest::SetUp();
    const std::string pasted = Gbk(
        "1\t张三\r\n2\t李四\t备注\r\n02\t零二\r\n3\t王五\r\n3\t重复\r\n4 赵六\r\n学号\t姓名\r\n"
        "0\t零号");
    // The pasted rows include a leading-zero number, a repeated 3, a row with a blank where a TAB
    // would be and a header row, so each lookup below meets one of these cases.
    WriteDataFile("一班.ini", ComposeClassFileText("4", RosterTextFromPasted(pasted)));
    path_ = ClassRosterFilePath(Gbk("一班"));
  }
  std::string path_;
};

TEST_F(RosterLookupTest, FindsTheSizeAndEachNumberAsTheDrawAsksForIt) {
  EXPECT_EQ(ReadClassSizeText(path_), "4");
  struct Case {
    const char* number;
    const char* name;
  };
  const Case cases[] = {
      {"1", "张三"},
      {"2", "李四=备注"},   // a third cell stays behind a second "="
      {"3", "王五"},        // the first of two rows with one number wins
      {"4", ""},            // a row without TAB holds no entry
      {"0", "零号"},
      {"5", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadStudentName(path_, c.number), Gbk(c.name)) << c.number;
  }
}

TEST_F(RosterLookupTest, MissingFileReadsAsEmpty) {
  const std::string missing = ClassRosterFilePath(Gbk("没有"));
  EXPECT_EQ(ReadClassSizeText(missing), "");
  EXPECT_EQ(ReadStudentName(missing, "1"), "");
}

// A roster file saved as Unicode reads as the same roster in GBK.
TEST_F(RosterFolderTest, AUnicodeRosterReadsLikeItsGbkTwin) {
  const std::u16string file =
      u"[程序配置]\r\n班级人数=3\r\n第一次运行=false\r\n\r\n[学号数据]\r\n"
      u"1=张三\r\n2=李四=备注\r\n3=王😀五";
  for (const test::UnicodeForm& form : test::kUnicodeForms) {
    WriteDataFile("二班.ini", form.File(file));
    const std::string path = ClassRosterFilePath(Gbk("二班"));
    EXPECT_EQ(ReadClassSizeText(path), "3") << form.name;
    EXPECT_EQ(ReadStudentName(path, "1"), Gbk("张三")) << form.name;
    EXPECT_EQ(ReadStudentName(path, "2"), Gbk("李四=备注")) << form.name;
    // A character that GBK cannot hold reads back as a question mark in its place instead of
    // failing the whole lookup.
    EXPECT_EQ(ReadStudentName(path, "3"), Gbk("王?五")) << form.name;
    EXPECT_EQ(ReadStudentName(path, "4"), "") << form.name;
  }
}

TEST(ClassName, OnlyPlainFileNamesAreAccepted) {
  const char* refused[] = {"a\\b", "../up", "a/b", "c:", "a*", "a?", "<a", "a>", "a|b",
                           "\"a\"", "a\tb", "\x01", ".", "..", "CON", "prn", "Aux", "NUL",
                           "COM1", "com9", "LPT1", "lpt9"};
  // Each refused name fails for its own reason: path separators, wildcards, quotes, a TAB or
  // control byte, the dot names, or a device name in any letter case.
  for (const char* name : refused) EXPECT_FALSE(IsPlainFileName(name)) << name;

  // COM10, COM0 and CONSOLE are accepted, showing that only the exact device names are refused,
  // and blanks, dots, "=" and brackets are allowed.
  const std::string accepted[] = {"   ", "COM10", "COM0", "CONSOLE", Gbk("三年二班"), "a=b",
                                  "[a]", "...", "a.b"};
  for (const std::string& name : accepted) EXPECT_TRUE(IsPlainFileName(name)) << name;
}

TEST(ClassName, SecondBytesOfDoubleByteCharactersAreNotSeparators) {
  // Both characters end in byte 0x5C ("\") or 0x7C ("|") in GBK.
  const std::string withBackslashTrail = "\x81\x5C";
  const std::string withBarTrail = "\x81\x7C";
  EXPECT_TRUE(IsPlainFileName(withBackslashTrail));
  EXPECT_TRUE(IsPlainFileName(withBarTrail));
}

}  // namespace
}  // namespace qv::roster
