// Saving a class while other copies of the program save too, and what killed
// saves left behind in the data folder.

#include "windows/class_save.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/test_files.h"
#include "platform/temporary_files.h"
#include "roster/class_list.h"
#include "roster/data_paths.h"
#include "roster/roster_file.h"
#include "support/child_process.h"
#include "support/child_with_deadline.h"
#include "support/fake_program.h"
#include "support/other_user.h"
#include "text/encoding.h"
#include "windows/program_folder.h"

namespace qv::windows {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

constexpr int kCopies = 2;
constexpr int kClassesPerCopy = 100;

std::string ClassName(int copy, int number) {
  return Gbk(copy == 0 ? "甲班" : "乙班") + std::to_string(number);
}

std::string ClassFileText(int copy, int number) {
  std::string rows;
  for (int row = 1; row <= 40; ++row) {
    rows += std::to_string(row) + "=" + Gbk("学生") + std::to_string(copy) + "-" +
            std::to_string(number) + "-" + std::to_string(row) + "\r\n";
  }
  return roster::ComposeClassFileText("40", rows);
}

class ClassSaveTest : public testing::Test {
 protected:
  void SetUp() override { folder_.MakeDataFolder(); }

  std::vector<std::string> DataFolderNames() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.dataFolder())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  test::ProgramFolder folder_;
};

TEST_F(ClassSaveTest, CopiesSavingAtOnceListEveryClassWithItsWholeRoster) {
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> copies;
  for (int copy = 0; copy < kCopies; ++copy) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(go[1]);
      char byte;
      [[maybe_unused]] const ssize_t got = read(go[0], &byte, 1);  // the start, for all at once
      int failed = 0;
      for (int number = 0; number < kClassesPerCopy; ++number) {
        if (SaveClass(ClassName(copy, number), ClassFileText(copy, number))) ++failed;
      }
      _exit(failed == 0 ? 0 : 1);
    }
    copies.push_back(child);
  }
  close(go[0]);
  close(go[1]);
  for (const pid_t copy : copies) {
    int status = 0;
    ASSERT_EQ(waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }

  std::vector<std::string> listed = roster::ReadClassList();
  std::vector<std::string> expected;
  for (int copy = 0; copy < kCopies; ++copy) {
    for (int number = 0; number < kClassesPerCopy; ++number) {
      expected.push_back(ClassName(copy, number));
      EXPECT_EQ(test::ReadFileBytes(folder_.dataFolder() /
                                    (*text::GbkToUtf8(ClassName(copy, number)) + ".ini")),
                ClassFileText(copy, number));
    }
  }
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  std::string missing;
  for (const std::string& name : expected) {
    if (!std::binary_search(listed.begin(), listed.end(), name)) {
      missing += ' ';
      missing += text::GbkToUtf8(name).value_or("?");
    }
  }
  EXPECT_EQ(missing, "") << "names lost from the list";
  EXPECT_EQ(listed.size(), expected.size()) << "each name listed once";
  EXPECT_EQ(DataFolderNames().size(), expected.size() + 1) << "the rosters and config.ini only";
}

TEST_F(ClassSaveTest, ASaveWaitsWhileAnotherCopySaves) {
  test::WaitingChild otherCopy([] {
    static std::optional<platform::FolderLock> lock;
    lock.emplace(roster::DataFolderPath(), std::chrono::milliseconds(0));
  });
  std::thread ender([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    otherCopy.End();
  });
  EXPECT_EQ(SaveClass(ClassName(0, 1), ClassFileText(0, 1)), std::nullopt);
  ender.join();
  EXPECT_EQ(roster::ReadClassList(), std::vector<std::string>{ClassName(0, 1)});
}

TEST_F(ClassSaveTest, ASaveRemovesWhatKilledSavesLeftButNotARunningCopysTemporary) {
  test::WaitingChild runningCopy;
  const std::string stale = platform::TemporaryFileName(test::EndedProcessId(), 0);
  const std::string live = platform::TemporaryFileName(runningCopy.pid(), 0);
  folder_.WriteDataFile(stale, "half a roster");
  folder_.WriteDataFile(live, "a roster being written");

  ASSERT_EQ(SaveClass(ClassName(0, 1), ClassFileText(0, 1)), std::nullopt);
  EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{live, "config.ini", "甲班1.ini"}));
}

// A save that cannot list its class leaves the roster file as it found it,
// whatever that was, also one too large to read.
TEST_F(ClassSaveTest, ASaveThatCannotListItsClassLeavesTheRosterAsItWas) {
  constexpr std::uintmax_t kPastReadBound = (std::uintmax_t{64} << 20) + 1;
  const std::string list = Gbk("[程序配置]\r\n班级名=乙班|\r\n");
  const fs::path roster = folder_.dataFolder() / "甲班.ini";
  const fs::path other = folder_.dataFolder() / "乙班.ini";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"no roster", [] {}, [&] { EXPECT_FALSE(fs::exists(fs::symlink_status(roster))); }},
      {"a roster", [&] { test::Put(roster, "old roster"); },
       [&] { EXPECT_EQ(test::Slurp(roster), "old roster"); }},
      {"a roster past the read bound",
       [&] {
         test::Put(roster, "old roster");
         fs::resize_file(roster, kPastReadBound);
       },
       [&] {
         ASSERT_EQ(fs::file_size(roster), kPastReadBound);
         std::ifstream in(roster, std::ios::binary);
         std::string start(10, '\0');
         in.read(start.data(), 10);
         EXPECT_EQ(start, "old roster");
       }},
      {"a link to another roster",
       [&] {
         test::Put(other, "other roster");
         fs::create_symlink("乙班.ini", roster);
       },
       [&] {
         ASSERT_TRUE(fs::is_symlink(roster));
         EXPECT_EQ(fs::read_symlink(roster), "乙班.ini");
         EXPECT_EQ(test::Slurp(other), "other roster");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_.dataFolder());
    folder_.WriteDataFile("config.ini", list);
    fs::permissions(folder_.dataFolder() / "config.ini", fs::perms::owner_read);
    c.make();
    const std::vector<std::string> before = DataFolderNames();

    EXPECT_EQ(SaveClass(Gbk("甲班"), ClassFileText(0, 0)),
              roster::ClassListFilePath());
    c.check();
    EXPECT_EQ(test::Slurp(folder_.dataFolder() / "config.ini"), list);
    EXPECT_EQ(DataFolderNames(), before) << "nothing left behind";
  }
}

// Where the kernel refuses a second link to the roster (here a file of another
// user, which that user cannot write; a FAT stick has no links at all), the
// roster is kept by its bytes when they can be read, and left alone when not.
TEST_F(ClassSaveTest, ARosterThatCannotBeLinkedIsKeptByItsBytesOrNotReplaced) {
  if (!test::CanBecomeAnotherUser()) GTEST_SKIP() << "needs root to run a save as nobody";
  test::OpenFoldersUpTo(folder_.dataFolder(), folder_.root());
  fs::permissions(folder_.dataFolder(), fs::perms::all);
  const std::string list = Gbk("[程序配置]\r\n班级名=乙班|\r\n");
  const fs::path roster = folder_.dataFolder() / "甲班.ini";
  struct Case {
    const char* what;
    fs::perms rosterMode;
    std::string unwritten;  // what the save names
  };
  const Case cases[] = {
      {"readable by the saving user", fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::others_read,
       roster::ClassListFilePath()},
      {"unreadable by the saving user", fs::perms::owner_read | fs::perms::owner_write,
       roster::ClassRosterFilePath(Gbk("甲班"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.WriteDataFile("config.ini", list);
    fs::permissions(folder_.dataFolder() / "config.ini", fs::perms::owner_read);
    test::Put(roster, "old roster");
    fs::permissions(roster, c.rosterMode);

    const std::optional<int> saved = test::ExitCodeWithin(std::chrono::seconds(30), [&] {
      if (!test::BecomeNobody()) return 2;
      return SaveClass(Gbk("甲班"), ClassFileText(0, 0)) == c.unwritten ? 0 : 1;
    });
    EXPECT_EQ(saved, 0) << "1: another result; 2: cannot become nobody; none: hung or crashed";
    EXPECT_EQ(test::Slurp(roster), "old roster");
    EXPECT_EQ(test::Slurp(folder_.dataFolder() / "config.ini"), list);
    EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{"config.ini", "甲班.ini"}));
    fs::remove(roster);
  }
}

}  // namespace
}  // namespace qv::windows
