/*
 * Checks MakeRestartScript, which fills a delay count and a program name into a batch template,
 * and EffectiveDelay, which turns no delay, 0 and negative delays into 2. A name that could leave
 * its quotes gives no script.
 */
#include "restart/restart_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/encoding.h"

namespace qv::restart {
namespace {

// The expected bytes: CRLF between lines, none after the last line, the whole text converted to
// GBK.
std::string ScriptWith(const char* count, const char* name) {
  return text::Gbk(std::string("@echo off \r\n@ping 127.0.0.1 -n ") + count +
                   " >nul\r\nstart \"\" \"" + name + "\"\r\ndel Restart.bat");
}

TEST(RestartScriptTest, FillsTheDelayAndTheNameIntoTheTemplate) {
  struct Case {
    const char* what;
    std::optional<std::int32_t> delay;
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no delay", std::nullopt, "Qorvalin.exe", ScriptWith("2", "Qorvalin.exe")},
      {"delay 0", 0, "Qorvalin.exe", ScriptWith("2", "Qorvalin.exe")},
      {"negative delay", -1, "Qorvalin.exe", ScriptWith("2", "Qorvalin.exe")},
      {"delay 1", 1, "Qorvalin.exe", ScriptWith("1", "Qorvalin.exe")},
      {"delay 10", 10, "Qorvalin.exe", ScriptWith("10", "Qorvalin.exe")},
      {"a name holding the delay's placeholder", std::nullopt, "秒数 抽取.exe",
       ScriptWith("2", "秒数 抽取.exe")},
      {"a name holding the name's placeholder", std::nullopt, "<文件名>.exe",
       ScriptWith("2", "<文件名>.exe")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last two cases show that the name is inserted once and is not searched again for
    // placeholders.
    EXPECT_EQ(MakeRestartScript(text::Gbk(c.name), EffectiveDelay(c.delay)), c.bytes);
  }
}

TEST(RestartScriptTest, TwelveByteNameAndDelayTwoMakeSeventyNineBytesWithoutFinalLineEnd) {
  const std::string script =
      MakeRestartScript("Qorvalin.exe", EffectiveDelay(std::nullopt)).value();
  // Worked: "@echo off \r\n" is 12 bytes, the ping prefix 19, "2" 1, " >nul\r\n" 7, the start
  // prefix 10, the name 12, the closing quote and CRLF 3, and "del Restart.bat" 15, which makes
  // 79; delay 10 adds one digit, giving 80.
  EXPECT_EQ(script.size(), 79u);
  EXPECT_TRUE(script.ends_with("\r\ndel Restart.bat")) << script;
  EXPECT_EQ(MakeRestartScript("Qorvalin.exe", 10).value().size(), 80u);
}

// Each of these would let the name out of its quotes: the interpreter would
// run what follows as commands or arguments of its own.
TEST(RestartScriptTest, NoScriptForANameThatCannotStayInsideItsQuotes) {
  // A double quote, a CR, an LF or a percent sign anywhere in the name gives nullopt.
  const char* names[] = {
      "sh\" -c \"touch PWNED",
      "qv\r\ndel keep.txt",
      "qv\ndel keep.txt",
      "qv\rdel keep.txt",
      "抽取%COMSPEC%.exe",
      "\"",
  };
  for (const char* name : names) {
    SCOPED_TRACE(testing::PrintToString(std::string(name)));
    EXPECT_EQ(MakeRestartScript(text::Gbk(name), 2), std::nullopt);
  }
}

}  // namespace
}  // namespace qv::restart
