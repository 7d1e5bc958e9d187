/*
 * Checks that GetOwnProcessId matches getpid, and checks TerminateProcessById. With no argument it
 * ends this process at once with code 0 and skips exit routines; with an id it ends that process;
 * an id that names no process gives false.
 */
#include "restart/own_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace qv::restart {
namespace {

TEST(OwnProcessTest, GivesTheIdOfThisProcess) {
  EXPECT_EQ(GetOwnProcessId(), static_cast<std::uint32_t>(getpid()));
}

// Global so that the captureless lambda given to atexit can reach the marker.
std::filesystem::path ranMarker;

TEST(OwnProcessDeathTest, EndsTheOwnProcessAtOnceWithCodeZeroAndNoExitRoutine) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this test's folder
  test::TempDir dir;
  ranMarker = dir.path() / "ran";
  EXPECT_EXIT(
      {
        std::atexit([] { std::ofstream(ranMarker) << "exit routine"; });
        TerminateProcessById();
        std::ofstream(ranMarker) << "statement after the call";
      },
      testing::ExitedWithCode(0), "");
  // Neither write happened: the process ended inside the call, before the next statement and
  // without running exit routines.
  EXPECT_FALSE(std::filesystem::exists(ranMarker));
}

TEST(OwnProcessTest, EndsAnotherProcess) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child only sleeps, so a signal is the only thing that ends it.
    for (;;) pause();
  }
  EXPECT_TRUE(TerminateProcessById(static_cast<std::uint32_t>(child)));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(OwnProcessTest, AnIdThatNamesNoProcessGivesFalse) {
  // 0x80000000 would be a process group for kill(); 0x7FFFFFFF is above any pid.
  for (const std::uint32_t id : {0u, 0x7FFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(TerminateProcessById(id));
  }
}

}  // namespace
}  // namespace qv::restart
