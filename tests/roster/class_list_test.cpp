#include <string>
#include <vector>

#include "roster/class_list.h"
#include "roster/data_paths.h"
#include "roster_fixture.h"
#include "support/unicode_files.h"

namespace qv::roster {
namespace {

using test::RosterFolderTest;
using text::Gbk;
using Names = std::vector<std::string>;

class ClassListTest : public RosterFolderTest {
 protected:
  void WriteList(const std::string& gbkValue) const {
    WriteDataFile("config.ini", Gbk("[程序配置]\r\n班级名=") + gbkValue + "\r\n");
  }
};

TEST_F(ClassListTest, PathsLieInTheDataFolderBesideTheExecutable) {
  EXPECT_EQ(ClassListFilePath(), GbkDataPath("config.ini"));
  EXPECT_EQ(ClassRosterFilePath(Gbk("三年二班")), GbkDataPath("三年二班.ini"));
}

TEST_F(ClassListTest, MissingFileOrKeyGivesNoClasses) {
  EXPECT_EQ(ReadClassList(), Names{});
  WriteDataFile("config.ini", Gbk("[程序配置]\r\n其他=1\r\n"));
  EXPECT_EQ(ReadClassList(), Names{});
}

TEST_F(ClassListTest, ReadsNamesInStoredOrderWithTheirEmptyEntriesAndBlanks) {
  WriteList(Gbk("一班|二班| 三 班 |二班|"));
  EXPECT_EQ(ReadClassList(), (Names{Gbk("一班"), Gbk("二班"), Gbk(" 三 班 "), Gbk("二班")}));
  WriteList("A||B");
  EXPECT_EQ(ReadClassList(), (Names{"A", "", "B"}));
}

TEST_F(ClassListTest, AppendToMissingFileStoresTheNameAndItsSeparatorOnly) {
  ASSERT_TRUE(AppendToClassList(Gbk("一班")));
  EXPECT_EQ(ReadClassList(), Names{Gbk("一班")});
  EXPECT_EQ(ReadDataFile("config.ini"), Gbk("[程序配置]\r\n班级名=一班|\r\n"));
}

TEST_F(ClassListTest, AppendKeepsEveryStoredNameAndTheRestOfTheFile) {
  WriteDataFile("config.ini", Gbk("; 班级\r\n[其他]\r\nx=1\r\n[程序配置]\r\n班级名=A|B|\r\n"));
  ASSERT_TRUE(AppendToClassList("A"));
  EXPECT_EQ(ReadDataFile("config.ini"),
            Gbk("; 班级\r\n[其他]\r\nx=1\r\n[程序配置]\r\n班级名=A|B|A|\r\n"));
  EXPECT_EQ(ReadClassList(), (Names{"A", "B", "A"}));
}

TEST_F(ClassListTest, AppendLosesNoNamePastTheReadLimit) {
  // A read stops at byte 10,239; the last stored name stands across it, so
  // an append that went by such a read would cut that name.
  constexpr std::size_t kReadLimit = 10239;
  std::string stored;
  while (stored.size() < kReadLimit - 8) stored += "name|";
  stored += Gbk("跨过读取上限的班级|");
  ASSERT_GT(stored.size(), kReadLimit + 8);
  WriteList(stored);
  ASSERT_TRUE(AppendToClassList("last"));
  const std::string expected = Gbk("[程序配置]\r\n班级名=") + stored + "last|\r\n";
  EXPECT_EQ(ReadDataFile("config.ini"), expected);
}

// A class list saved as Unicode (Notepad's "Unicode", "Unicode big endian"
// and "UTF-8 with BOM": a byte-order mark, CR LF lines) is read, and an
// append keeps it in its encoding with its mark, and every other line as it
// was.
TEST_F(ClassListTest, AUnicodeListIsReadAndStaysInItsEncodingThroughAnAppend) {
  for (const test::UnicodeForm& form : test::kUnicodeForms) {
    SCOPED_TRACE(form.name);
    const std::string head = form.File(u"; 班级名单\r\n[其他]\r\nx = 1 \r\n[程序配置]\r\n");
    const std::string tail = form.Text(u"\r\n其他=2\r\n; 尾\r\n");
    WriteDataFile("config.ini", head + form.Text(u"班级名=一班| 二 班|[三班]|") + tail);
    EXPECT_EQ(ReadClassList(), (Names{Gbk("一班"), Gbk(" 二 班"), Gbk("[三班]")}));

    ASSERT_TRUE(AppendToClassList(Gbk("四班")));
    EXPECT_EQ(ReadClassList(), (Names{Gbk("一班"), Gbk(" 二 班"), Gbk("[三班]"), Gbk("四班")}));
    EXPECT_EQ(ReadDataFile("config.ini"),
              head + form.Text(u"班级名=一班| 二 班|[三班]|四班|") + tail);
  }
}

// A Unicode list holding what GBK lacks cannot be written back whole: the
// append fails and the file stays as it was.
TEST_F(ClassListTest, AnAppendToAUnicodeListThatGbkCannotCarryChangesNothing) {
  std::vector<std::string> files;
  for (const test::UnicodeForm& form : test::kUnicodeForms) {
    files.push_back(form.File(u"; 😀\r\n[程序配置]\r\n班级名=一班|\r\n"));
  }
  files.push_back(test::kUtf8Mark + "; \xFF\r\n" + test::Utf8(u"[程序配置]\r\n班级名=一班|\r\n"));
  for (const std::string& file : files) {
    WriteDataFile("config.ini", file);
    EXPECT_EQ(ReadClassList(), Names{Gbk("一班")}) << testing::PrintToString(file);
    EXPECT_FALSE(AppendToClassList(Gbk("二班"))) << testing::PrintToString(file);
    EXPECT_EQ(ReadDataFile("config.ini"), file);
  }
}

// A NUL in the stored list ends it for every read: the names after it are
// never listed. Written back from a read, the list would lose them, and a
// name appended after them would be stored but never listed; the append
// fails instead and leaves the file as it was.
TEST_F(ClassListTest, AnAppendToAListThatANulCutsChangesNothing) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string file;
  };
  const std::string head = Gbk("; 名单\r\n[程序配置]\r\n");
  std::vector<Case> cases = {
      {"names after the NUL", head + Gbk("班级名=一班|") + "\0"s + Gbk("二班|\r\nx=1\r\n")},
      {"inside quotes", head + Gbk("班级名=\"一班|") + "\0"s + Gbk(" 二班|\"\r\n")},
      {"the last line", head + Gbk("班级名=一班|") + "\0"s + Gbk("二班|")},
      {"a NUL last", head + Gbk("班级名=一班|") + "\0"s + "\r\n"},
  };
  for (const test::UnicodeForm& form : test::kUnicodeForms) {
    cases.push_back({form.name, form.File(u"[程序配置]\r\n班级名=一班|\0二班|\r\n"s)});
  }
  for (const Case& c : cases) {
    WriteDataFile("config.ini", c.file);
    EXPECT_EQ(ReadClassList(), Names{Gbk("一班")}) << c.what;
    EXPECT_FALSE(AppendToClassList(Gbk("三班"))) << c.what;
    EXPECT_EQ(ReadDataFile("config.ini"), c.file) << c.what;
  }
}

// Only the list's own value counts: a NUL in another key of its section, or
// in the same key of another section, is kept and stops nothing.
TEST_F(ClassListTest, ANulOutsideTheListLineStopsNoAppend) {
  using namespace std::string_literals;
  WriteDataFile("config.ini", Gbk("[程序配置]\r\nx=") + "\0"s +
                                  Gbk("\r\n班级名=一班|\r\n[其他]\r\n班级名=") + "\0\r\n"s);
  ASSERT_TRUE(AppendToClassList(Gbk("二班")));
  EXPECT_EQ(ReadDataFile("config.ini"),
            Gbk("[程序配置]\r\nx=") + "\0"s +
                Gbk("\r\n班级名=一班|二班|\r\n[其他]\r\n班级名=") + "\0\r\n"s);
}

TEST_F(ClassListTest, AppendAfterAHandEditedLastNameKeepsBothNames) {
  WriteList("A|B");
  ASSERT_TRUE(AppendToClassList("C"));
  EXPECT_EQ(ReadClassList(), (Names{"A", "B", "C"}));
}

TEST_F(ClassListTest, AFirstNameThatBeginsWithABlankSurvivesAnAppend) {
  ASSERT_TRUE(AppendToClassList(" A"));
  ASSERT_TRUE(AppendToClassList("B"));
  EXPECT_EQ(ReadClassList(), (Names{" A", "B"}));
}

TEST_F(ClassListTest, AppendWithoutDataFolderFailsAndCreatesNothing) {
  std::filesystem::remove(dataFolder_);
  EXPECT_FALSE(AppendToClassList("A"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder_));
}

}  // namespace
}  // namespace qv::roster
