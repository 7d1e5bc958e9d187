/*
 * Checks that RunProgram starts a program from a command line written in GBK with backslash paths,
 * and returns without waiting for it. Each test makes the started program leave a result file in a
 * temporary folder whose name holds a space and Chinese characters, so every path also tests
 * quoting and GBK conversion. The cases cover refused command lines, splitting into arguments,
 * batch files run through COMSPEC, descriptors the program must not inherit, and survival after
 * the caller's process group is killed.
 */
#include "platform/run_program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/native_path.h"
#include "support/fake_program.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "text/encoding.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// Throws std::bad_optional_access when the native path has no GBK form, so a test cannot go on
// with a wrong path.
std::string Gbk(const fs::path& native) { return FromNativePath(native).value(); }
// The quotes keep a path with spaces, such as any under dir_, one argument of the command line.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class RunProgramTest : public testing::Test {
 protected:
  // Waits for a result file that the started program moves into place.
  std::string Result(const char* name) {
    const fs::path path = dir_.path() / name;
    // Existence is enough to show the file is complete, because each fake program writes a ".tmp"
    // file and renames it into place.
    EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(path); })) << name;
    // An unreadable file gives "", which makes the caller's comparison fail with the difference
    // shown.
    return test::ReadFileBytes(path).value_or("");
  }

  test::TempDir dir_{"qorvalin run 程序-"};
};

TEST_F(RunProgramTest, FailsWhenNoProgramCanBeStarted) {
  // A file written by an ofstream gets no execute permission, so it exists but cannot be started.
  std::ofstream(dir_.path() / "not-executable") << "plain text";
  // An empty line, a bare name found nowhere, missing files with and without a batch extension, a
  // non-executable file and a folder: each must give false.
  const std::string cases[] = {
      "",
      "qorvalin-no-such-program-anywhere",
      Quoted(Gbk(dir_.path() / "missing")),
      Quoted(Gbk(dir_.path() / "missing.bat")),
      Quoted(Gbk(dir_.path() / "not-executable")),
      Quoted(Gbk(dir_.path())),
  };
  for (const std::string& commandLine : cases) {
    SCOPED_TRACE(commandLine);
    EXPECT_FALSE(RunProgram(commandLine));
  }
}

TEST_F(RunProgramTest, StartsTheProgramWithTheArgumentsOfTheCommandLine) {
  const fs::path program = dir_.path() / "记录 参数";
  test::WriteFakeProgram(
      program, R"(printf '%s\n' "$@" > "$here/args.tmp" && mv "$here/args.tmp" "$here/args")");
  // The quoted pair must reach the program as one argument, and the GBK argument must arrive in
  // the UTF-8 form that the expected text holds.
  ASSERT_TRUE(RunProgram(Quoted(Gbk(program)) + " one \"two words\" " + text::Gbk("名单")));
  EXPECT_EQ(Result("args"), "one\ntwo words\n名单\n");
}

TEST_F(RunProgramTest, RunsABatchFileInTheInterpreterThatComspecNames) {
  const fs::path victim = dir_.path() / "victim.txt";
  std::ofstream(victim) << "x";
  // An upper-case extension and a space in the name: the batch file must still be recognised and
  // quoted.
  const fs::path script = dir_.path() / "Run Me.BAT";
  std::ofstream(script, std::ios::binary) << "@del " << Quoted(Gbk(victim));
  ASSERT_EQ(setenv("COMSPEC", QV_CMD_PATH, 1), 0);
  EXPECT_TRUE(RunProgram(Quoted(Gbk(script))));
  // The victim goes only if RunProgram handed the script to the interpreter that COMSPEC names.
  EXPECT_TRUE(test::WaitUntil([&] { return !fs::exists(victim); }));
  // Unset so that later tests in this process do not inherit the interpreter.
  unsetenv("COMSPEC");
}

TEST_F(RunProgramTest, TheProgramGetsNoOpenFileOfTheCaller) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);  // inheritable on purpose
  struct stat pipeInfo {};
  // The write end's inode identifies this pipe in the program's descriptor listing, where ls shows
  // it as pipe:[inode].
  ASSERT_EQ(fstat(pipeFds[1], &pipeInfo), 0);
  const fs::path program = dir_.path() / "list-files";
  test::WriteFakeProgram(program,
                         R"(ls -l /proc/$$/fd/ > "$here/fds.tmp"; mv "$here/fds.tmp" "$here/fds")");
  const bool started = RunProgram(Quoted(Gbk(program)));
  // Both ends close before the assertion, so a failed start does not leave them open.
  close(pipeFds[0]);
  close(pipeFds[1]);
  ASSERT_TRUE(started);
  const std::string files = Result("fds");
  EXPECT_EQ(files.find("pipe:[" + std::to_string(pipeInfo.st_ino) + "]"), std::string::npos)
      << files;
}

TEST_F(RunProgramTest, TheProgramOutlivesTheCallersProcessGroup) {
  const fs::path program = dir_.path() / "outlive";
  test::WriteFakeProgram(program, R"(sleep 1; : > "$here/alive")");
  const std::string commandLine = Quoted(Gbk(program));
  // The forked caller moves into a new process group, starts the program and kills its whole group
  // with SIGKILL.
  const pid_t caller = fork();
  ASSERT_GE(caller, 0);
  if (caller == 0) {
    setpgid(0, 0);
    RunProgram(commandLine);
    kill(0, SIGKILL);  // the caller's whole group, as a terminal or a job control would
    // Reached only if kill failed; the WIFSIGNALED check below then fails.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(caller, &status, 0), caller);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The program writes alive after a one-second sleep, so the marker shows it was not in the
  // killed group.
  EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(dir_.path() / "alive"); }));
}

}  // namespace
}  // namespace qv::platform
