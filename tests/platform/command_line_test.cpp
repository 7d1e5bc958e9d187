/*
 * Tests SplitCommandLine, which breaks a line into arguments the way a Windows program reads them,
 * working on GBK bytes. It also tests ProgramCommandLine, which quotes a program name for such a
 * line, or gives nullopt when the name holds a quote. Every line it produces is split again to
 * confirm that the same name comes back.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/encoding.h"

namespace qv::platform {
namespace {

using Arguments = std::vector<std::string>;

TEST(SplitCommandLineTest, SplitsAsAWindowsProgramSeesItsArguments) {
  struct Case {
    const char* line;
    Arguments arguments;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"app a \t b", {"app", "a", "b"}},
      {R"("C:\Program Files\app.exe" -x)", {R"(C:\Program Files\app.exe)", "-x"}},
      // The program's name has no escapes: its quotes only group.
      {R"("C:\dir\" x)", {R"(C:\dir\)", "x"}},
      {R"("a b"c d)", {"a bc", "d"}},
      {R"(p "two words" x)", {"p", "two words", "x"}},
      {R"(p a\b c\\)", {"p", R"(a\b)", R"(c\\)"}},
      {R"(p a\"b)", {"p", R"(a"b)"}},
      {R"(p a\\"b c")", {"p", R"(a\b c)"}},
      {R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {R"(p "unclosed quote)", {"p", "unclosed quote"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCommandLine(c.line), c.arguments);
  }
}

TEST(SplitCommandLineTest, ABackslashByteInsideAGbkCharacterEscapesNothing) {
  // 乗 is 81 5C in GBK: its second byte is the backslash's.
  const std::string character = text::Gbk("乗");
  // The quote right after the two-byte character still opens a group, so one argument holds the
  // character followed by x y.
  EXPECT_EQ(SplitCommandLine("p " + character + "\"x y\" z"),
            (Arguments{"p", character + "x y", "z"}));
}

TEST(ProgramCommandLineTest, QuotesTheNameWholeAndRefusesAQuoteInIt) {
  struct Case {
    std::string program;
    std::optional<std::string> line;
  } cases[] = {
      {R"(C:\Program Files\Restart.bat)", R"("C:\Program Files\Restart.bat")"},
      {text::Gbk("D:\\点名 工具\\乗\\Restart.bat"),
       text::Gbk("\"D:\\点名 工具\\乗\\Restart.bat\"")},
      {"/tmp/a\r\nb\\Restart.bat", "\"/tmp/a\r\nb\\Restart.bat\""},
      {R"(/tmp/a"b\Restart.bat)", std::nullopt},
      {R"(/tmp/a" "b\Restart.bat)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const std::optional<std::string> line = ProgramCommandLine(c.program);
    EXPECT_EQ(line, c.line);
    // Splitting the produced line must give back exactly the original name, including names with a
    // line break or backslashes inside.
    if (line) {
      EXPECT_EQ(SplitCommandLine(*line), Arguments{c.program}) << "read back whole";
    }
  }
}

}  // namespace
}  // namespace qv::platform
