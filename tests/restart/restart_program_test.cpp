/*
 * Checks RestartProgram, which writes Restart.bat into the program's folder, starts it through the
 * interpreter that COMSPEC names, and then ends this process through kernel32's TerminateProcess.
 * The fixture fakes that export so that calls are recorded, makes a temporary folder the current
 * one and sets COMSPEC. StartedAs records the executable path as the runtime would. Every outcome
 * other than ScriptStarted must leave the program running, with no terminate call.
 */
#include "restart/restart_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/module.h"
#include "platform/native_path.h"
#include "platform/process.h"
#include "platform/short_names.h"
#include "platform/system_library.h"
#include "platform/temporary_files.h"
#include "support/child_process.h"
#include "support/fake_program.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

namespace qv::restart {
namespace {

namespace fs = std::filesystem;

struct TerminateCall {
  std::uint32_t processId;
  std::uint32_t exitCode;
};
// A global, because the fake is a plain function and has nowhere else to record calls.
std::vector<TerminateCall> terminateCalls;

// Stands in for kernel32's TerminateProcess, so that the test outlives the
// restart.
std::int32_t RecordTerminateProcess(platform::ProcessHandle process, std::uint32_t exitCode) {
  terminateCalls.push_back({process.processId, exitCode});
  // Nonzero, the success value of the faked export.
  return 1;
}

// A program folder that is also the current folder, as the runtime makes it.
class RestartProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    // Static, so the export is replaced once per process and later tests reuse the result.
    static const bool faked =
        platform::SetExport("kernel32", "TerminateProcess", &RecordTerminateProcess);
    ASSERT_TRUE(faked) << "TerminateProcess was bound before it could be faked";
    // Each test starts with no recorded calls.
    terminateCalls.clear();
    previousFolder_ = fs::current_path();
    fs::current_path(dir_.path());
    ASSERT_EQ(setenv("COMSPEC", QV_CMD_PATH, 1), 0);
  }
  void TearDown() override {
    fs::current_path(previousFolder_);
    unsetenv("COMSPEC");
  }

  // The running executable, as the runtime recorded it at start.
  void StartedAs(const char* fileName) {
    ASSERT_TRUE(platform::InitModulePath(dir_.path() / fileName));
  }

  test::TempDir dir_{"qorvalin restart 测试-"};
  fs::path previousFolder_;
};

TEST_F(RestartProgramTest, RestartThatCannotHappenLeavesTheProgramRunning) {
  // With nothing arranged, the recorded executable does not exist. A folder named Restart.bat
  // blocks the write. A missing interpreter leaves a written script that cannot start.
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> arrange;
    RestartOutcome outcome;
    bool scriptWritten;
  } cases[] = {
      {"executable renamed since start", [](const fs::path&) {}, RestartOutcome::ExecutableNotFound,
       false},
      {"Restart.bat is a folder",
       [](const fs::path& folder) {
         test::WriteFakeProgram(folder / "qorvalin", "");
         fs::create_directory(folder / "Restart.bat");
       },
       RestartOutcome::ScriptNotWritten, false},
      {"no command interpreter",
       [](const fs::path& folder) {
         test::WriteFakeProgram(folder / "qorvalin", "");
         setenv("COMSPEC", (folder / "no-such-interpreter").c_str(), 1);
       },
       RestartOutcome::ScriptNotStarted, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir folder;
    // Each case gets a folder of its own, which is both the program's folder and the current
    // folder.
    fs::current_path(folder.path());
    ASSERT_TRUE(platform::InitModulePath(folder.path() / "qorvalin"));
    c.arrange(folder.path());

    EXPECT_EQ(RestartProgram(), c.outcome);
    EXPECT_TRUE(terminateCalls.empty());
    EXPECT_EQ(fs::is_regular_file(folder.path() / "Restart.bat"), c.scriptWritten);
    // Returns to dir_ before folder is removed at the end of the iteration; TearDown undoes the
    // last case's COMSPEC change.
    fs::current_path(dir_.path());
  }
}

// Names that Windows never allows, which would let the executable's path out
// of its quotes: the script would run commands of the name's choosing, or
// start a script in another folder.
TEST_F(RestartProgramTest, APathThatCannotBeQuotedIsNeitherWrittenNorRun) {
  struct Case {
    const char* what;
    const char* folder;  // below the test's folder; "" for the folder itself
    const char* name;
  } cases[] = {
      {"double quotes in the name", "", "sh\" -c \"touch PWNED"},
      {"CR LF in the name", "", "qv\r\ndel keep.txt"},
      {"CR in the name", "", "qv\rdel keep.txt"},
      {"LF in the name", "", "qv\ndel keep.txt"},
      {"percent signs in the name", "", "qv%COMSPEC%"},
      // Read as a command line, "…/引"号\Restart.bat" names 引号/Restart.bat.
      {"a double quote in the folder", "引\"号", "qorvalin"},
  };
  // The script that the command line would name instead.
  fs::create_directory(dir_.path() / fs::u8path("引号"));
  // Its only line deletes keep.txt, so starting it by mistake would show.
  std::ofstream(dir_.path() / fs::u8path("引号") / "Restart.bat", std::ios::binary)
      << "@del keep.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_.path() / fs::u8path(c.folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    test::WriteFakeProgram(folder / fs::u8path(c.name), "");
    ASSERT_TRUE(platform::InitModulePath(folder / fs::u8path(c.name)));

    // Refused before anything is written: no Restart.bat and no termination.
    EXPECT_EQ(RestartProgram(), RestartOutcome::PathNotQuotable);
    EXPECT_TRUE(terminateCalls.empty());
    EXPECT_FALSE(fs::exists(folder / "Restart.bat"));
    fs::remove(folder / fs::u8path(c.name));
  }
}

TEST_F(RestartProgramTest, TheScriptsWriteRemovesWhatKilledWritesLeftInTheProgramsFolder) {
  // The child's id stands for a copy of the program that is still writing.
  test::WaitingChild runningCopy;
  const std::string stale = platform::TemporaryFileName(test::EndedProcessId(), 0);
  const std::string live = platform::TemporaryFileName(runningCopy.pid(), 0);
  for (const std::string& name : {stale, live}) std::ofstream(dir_.path() / name) << "@echo";
  test::WriteFakeProgram(dir_.path() / "qorvalin", "");
  StartedAs("qorvalin");

  EXPECT_EQ(RestartProgram(), RestartOutcome::ScriptStarted);
  // Writing the script removed the temporary of the ended writer but kept the running one's.
  EXPECT_FALSE(fs::exists(dir_.path() / stale));
  EXPECT_TRUE(fs::exists(dir_.path() / live));
  // The script's last line deletes the script itself.
  EXPECT_TRUE(test::WaitUntil([&] { return !fs::exists(dir_.path() / "Restart.bat"); }));
}

TEST_F(RestartProgramTest, ScriptStartsTheProgramByItsShortNameAfterTheWaitAndDeletesItself) {
  const char* kStartProgram =
      R"(printf '%s\n' "$0" > "$here/started.tmp"; mv "$here/started.tmp" "$here/started")";
  // Both names exist as fake programs, so $0 shows which one the script started.
  test::WriteFakeProgram(dir_.path() / "Roster Picker", kStartProgram);
  test::WriteFakeProgram(dir_.path() / "ROSTER~1", kStartProgram);
  ASSERT_TRUE(platform::SetShortName(
      platform::FromNativePath(dir_.path() / "Roster Picker").value(), "ROSTER~1"));
  StartedAs("Roster Picker");

  const auto restartTime = std::chrono::steady_clock::now();
  EXPECT_EQ(RestartProgram(), RestartOutcome::ScriptStarted);
  // The program ended itself exactly once, for this process id and with exit code 0.
  ASSERT_EQ(terminateCalls.size(), 1u);
  EXPECT_EQ(terminateCalls[0].processId, static_cast<std::uint32_t>(getpid()));
  EXPECT_EQ(terminateCalls[0].exitCode, 0u);

  const fs::path started = dir_.path() / "started";
  ASSERT_TRUE(test::WaitUntil([&] { return fs::exists(started); }));
  // 900 ms leaves room for timing slack below the script's wait of about a second.
  EXPECT_GE(std::chrono::steady_clock::now() - restartTime, std::chrono::milliseconds(900))
      << "the script waits a second before it starts the program";
  const std::string startedAs = test::ReadFileBytes(started).value_or("");
  // Only the first line, the started program's $0, is compared, and only by file name.
  EXPECT_EQ(fs::path(startedAs.substr(0, startedAs.find('\n'))).filename(), "ROSTER~1");
  EXPECT_TRUE(test::WaitUntil([&] { return !fs::exists(dir_.path() / "Restart.bat"); }));
}

}  // namespace
}  // namespace qv::restart
