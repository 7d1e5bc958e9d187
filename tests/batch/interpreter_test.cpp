// The command interpreter, run as the program runs it: qvcmd on a script file,
// in a current folder of the test's own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fake_program.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "text/encoding.h"

namespace qv::batch {
namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the spawn fails or the child does not exit normally; output and errors
// hold the bytes of the child's standard output and error files, or are empty when those cannot be
// read.
struct ScriptRun {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

// Each test gets a fresh current folder whose name holds a space and CJK characters, plus a
// separate log folder, so the captured output never lies among the files a script lists or
// deletes.
class InterpreterTest : public testing::Test {
 protected:
  // Runs qvcmd on the script in the current folder `folder_`; the script is
  // given in UTF-8 and stored as GBK.
  ScriptRun RunScript(const std::string& utf8Script, const fs::path& scriptPath,
                      std::vector<std::string> environment = {}) {
    // The script goes to disk as raw GBK bytes with no change to line ends, so the "\r\n" in each
    // test string reaches the interpreter as written.
    std::ofstream(scriptPath, std::ios::binary) << text::Gbk(utf8Script);
    const fs::path outputFile = logs_.path() / "output";
    const fs::path errorFile = logs_.path() / "errors";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The chdir applies only to the child, so the interpreter starts in folder_ while the test
    // process keeps its own current folder; the name-resolution test depends on this.
    posix_spawn_file_actions_addchdir_np(&actions, folder_.path().c_str());
    // Both streams go to files that are truncated on every run, so each case reads only the text
    // of its own run.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string interpreter = QV_CMD_PATH;
    std::string script = scriptPath.native();
    char* argv[] = {interpreter.data(), script.data(), nullptr};
    // The child sees only the given variables and, by default, no PATH at all; envp points into
    // `environment`, which lives until the spawn returns.
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    ScriptRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    // The wait covers only the interpreter; programs the script launches with start may still be
    // running, which is why later tests poll for their marker files.
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
      run.exitCode = WEXITSTATUS(status);
    }
    run.output = test::ReadFileBytes(outputFile).value_or("");
    run.errors = test::ReadFileBytes(errorFile).value_or("");
    return run;
  }

  // The name is taken as UTF-8 through u8path, so CJK names map to the same bytes on disk whatever
  // the locale.
  fs::path In(const char* name) { return folder_.path() / fs::u8path(name); }
  void Touch(const char* name) { std::ofstream(In(name)) << "x"; }

  test::TempDir folder_{"qorvalin 批处理-"};
  test::TempDir logs_;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Echoed lines appear as ">" plus the line with leading blanks dropped and trailing blanks kept;
// the echo off line is still echoed, every line after it is silent, and all three deletions
// happen.
TEST_F(InterpreterTest, EchoesLinesUntilEchoOffExceptThoseWithAnAt) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) Touch(name);
  const ScriptRun run =
      RunScript("del a.txt\r\n@del b.txt\r\n  echo   off  \r\ndel c.txt\r\n", In("s.bat"));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(Contains(run.output, ">del a.txt\n")) << run.output;
  EXPECT_TRUE(Contains(run.output, ">echo   off  \n")) << run.output;
  EXPECT_FALSE(Contains(run.output, "b.txt")) << run.output;
  EXPECT_FALSE(Contains(run.output, "c.txt")) << run.output;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_FALSE(fs::exists(In(name))) << name;
}

// Each failing command writes its message to standard error, yet the exit code stays 0 and the
// following line still deletes next.txt.
TEST_F(InterpreterTest, ReportsWhatItCannotDoAndGoesOn) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"frobnicate now", "'frobnicate' is not recognized as an internal or external command,"},
      {"del missing.txt", "Could Not Find missing.txt"},
      {"start \"\" \"no-such-program\"", "The system cannot find the file no-such-program."},
      {"ping 127.0.0.1 -n 0 >nul", "Bad value for option -n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Touch("next.txt");
    // next.txt is made again before each case, so its absence proves the second line ran in this
    // very case.
    const ScriptRun run = RunScript(std::string("@") + c.script + "\r\n@del next.txt", In("s.bat"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(run.errors, c.error)) << run.errors;
    EXPECT_FALSE(fs::exists(In("next.txt"))) << "the next line did not run";
  }
}

// cmd would chain, pipe or redirect here; qvcmd would take the operators and
// the commands after them for names and arguments. Such a line runs nothing.
TEST_F(InterpreterTest, ALineWithAnOperatorOutsideQuotesIsReportedAndSkipped) {
  struct Case {
    const char* line;
    const char* reported;
  } cases[] = {
      {R"(del Restart.bat & start "" "probe.exe")", "&"},
      {R"(start "" "probe.exe" & del x)", "&"},
      {R"(del "x"&&start "" "probe.exe")", "&"},
      {R"(start "" "probe.exe" a^&del x)", "&"},
      {"del x | del start", "|"},
      {"del x < start", "<"},
      {"del x > start", ">"},
      {"del x >> nul", ">"},
      {"del x 2>nul", ">"},
      {"del x>nul", ">"},
      {"del x >nul& del start", ">"},
      {"@echo off > start", ">"},
  };
  // These are the names the words around each operator would touch if the line were split as cmd
  // splits it, or taken whole as qvcmd would take it; all of them surviving shows no part of the
  // line ran.
  const char* kFiles[] = {"&", "start", "probe.exe", "x", "Restart.bat", "del"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    for (const char* name : kFiles) Touch(name);
    test::WriteFakeProgram(In("probe.exe"), R"(: > "$PWD/probe-ran")");
    test::WriteFakeProgram(In("after.exe"), R"(: > "$PWD/after-ran")");
    Touch("next.txt");

    // Two lines follow the bad one, and both must still run: next.txt gets deleted and after.exe
    // gets started.
    const ScriptRun run = RunScript(std::string(c.line) +
                                        "\r\n@del next.txt\r\n@start \"\" \"after.exe\"",
                                    In("s.bat"));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(
        Contains(run.errors, std::string("The operator ") + c.reported + " is not supported"))
        << run.errors;
    EXPECT_FALSE(fs::exists(In("next.txt"))) << "the next line ran";
    for (const char* name : kFiles) EXPECT_TRUE(fs::exists(In(name))) << name;
    // Programs start in order; one started before after.exe has run by now.
    ASSERT_TRUE(test::WaitUntil([&] { return fs::exists(In("after-ran")); }));
    EXPECT_FALSE(fs::exists(In("probe-ran")));
    // Both marker files are removed so the next case begins with neither of them present.
    fs::remove(In("after-ran"));
    fs::remove(In("probe-ran"));
  }
}

// Operators inside quotes, a GBK character whose second byte equals "|", and redirection to nul in
// any case or spacing all run, and nothing at all reaches standard error.
TEST_F(InterpreterTest, OperatorsInsideQuotesOrGbkCharactersAndOutputToNulStillRun) {
  // 亅 is 81 7C in GBK: its second byte is the "|" byte.
  const char* kNames[] = {"a & b.txt", "c|d<e>.txt", "亅.txt", "f.txt", "g.txt"};
  for (const char* name : kNames) Touch(name);
  const ScriptRun run = RunScript(
      "@del \"a & b.txt\" \"c|d<e>.txt\"\r\n@del 亅.txt\r\n@del f.txt >NUL\r\n@del g.txt > nul",
      In("s.bat"));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  for (const char* name : kNames) EXPECT_FALSE(fs::exists(In(name))) << name;
}

// The script sits in scripts/ next to a file of the same name, yet only the copy in the current
// folder is deleted.
TEST_F(InterpreterTest, NamesResolveAgainstTheCurrentFolderNotTheScriptsFolder) {
  fs::create_directory(In("scripts"));
  Touch("名单 一.txt");
  std::ofstream(In("scripts") / fs::u8path("名单 一.txt")) << "x";
  const ScriptRun run = RunScript("@del \"名单 一.txt\"", In("scripts") / "s.bat");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(fs::exists(In("名单 一.txt")));
  EXPECT_TRUE(fs::exists(In("scripts") / fs::u8path("名单 一.txt")));
}

// Once the script deletes itself on its last line, the interpreter reports the batch file missing
// and exits with 1; the earlier lines have already run.
TEST_F(InterpreterTest, AScriptThatDeletesItselfOnItsLastLineEndsWithTheBatchFileNotFound) {
  Touch("other.txt");
  const ScriptRun run =
      RunScript("@echo off\r\ndel other.txt\r\ndel \"自 删.bat\"", In("自 删.bat"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Contains(run.errors, "The batch file cannot be found.")) << run.errors;
  EXPECT_FALSE(fs::exists(In("other.txt")));
  EXPECT_FALSE(fs::exists(In("自 删.bat")));
}

TEST_F(InterpreterTest, StartLooksInTheCurrentFolderFirstThenAlongThePath) {
  test::TempDir pathFolder;
  // The fake program writes a .tmp file and renames it, so the marker named by its first argument
  // appears only when it is complete.
  const char* kRecord = R"(: > "$PWD/$1.tmp"; mv "$PWD/$1.tmp" "$PWD/$1")";
  test::WriteFakeProgram(In("小程序"), kRecord);
  test::WriteFakeProgram(pathFolder.path() / fs::u8path("小程序"), R"(: > "$PWD/wrong")");
  test::WriteFakeProgram(pathFolder.path() / "on-path", kRecord);

  const ScriptRun run = RunScript(
      "@echo off\r\nstart \"\" \"小程序\" from-current\r\nstart \"\" on-path from-path\r\ndel "
      "run.bat",
      In("run.bat"), {"PATH=" + pathFolder.path().native() + ":/usr/bin:/bin"});
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(In("from-current")); }));
  EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(In("from-path")); }));
  EXPECT_FALSE(fs::exists(In("wrong")));
  EXPECT_FALSE(fs::exists(In("run.bat")));
}

TEST_F(InterpreterTest, PingWaitsASecondBetweenItsRequests) {
  const auto before = std::chrono::steady_clock::now();
  const ScriptRun run = RunScript("@ping 127.0.0.1 -n 2 >nul", In("wait.bat"));
  // With -n 2 there are two requests and one wait between them, so about a second must pass; 900
  // ms leaves room for timer slack, and >nul keeps standard output empty.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace qv::batch
