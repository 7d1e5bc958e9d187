// Saving a class while other copies of the program save too (on a local file
// system, under NFS's rule for the lock, on one without locks), and what
// killed saves left behind in the data folder.

#include "windows/class_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/test_files.h"
#include "platform/temporary_files.h"
#include "roster/class_list.h"
#include "roster/data_paths.h"
#include "roster/roster_file.h"
#include "support/case_deadline.h"
#include "support/child_process.h"
#include "support/fake_program.h"
#include "support/flock_rule.h"
#include "support/wait_until.h"
#include "text/encoding.h"
#include "windows/program_folder.h"

namespace qv::windows {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

constexpr int kCopies = 2;
constexpr int kClassesPerCopy = 100;
const std::string kLockFile(platform::kFolderLockFileName);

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

// True when the process has a descriptor open on that file.
bool HasOpen(pid_t process, const struct stat& file) {
  std::error_code error;
  for (const fs::directory_entry& fd :
       fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    struct stat opened {};
    if (stat(fd.path().c_str(), &opened) == 0 && opened.st_dev == file.st_dev &&
        opened.st_ino == file.st_ino) {
      return true;
    }
  }
  return false;
}

struct stat StatOf(const fs::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) throw std::runtime_error("no " + path.string());
  return info;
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

  test::CaseDeadline deadline_;
  test::ProgramFolder folder_;
};

class ClassSaveOnFileSystemTest : public ClassSaveTest,
                                  public testing::WithParamInterface<test::FlockRule> {
 protected:
  test::ScopedFlockRule rule_{GetParam()};
};

TEST_P(ClassSaveOnFileSystemTest, CopiesSavingAtOnceListEveryClassWithItsWholeRoster) {
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t parent = getpid();
  std::vector<pid_t> copies;
  for (int copy = 0; copy < kCopies; ++copy) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      test::EndWithParent(parent);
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
    const std::optional<int> status = test::WaitForExit(copy);
    ASSERT_TRUE(status) << "a copy did not end its saves";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "a save failed";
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
  EXPECT_EQ(DataFolderNames().size(), expected.size() + 2)
      << "the rosters, config.ini and the lock file only";
}

INSTANTIATE_TEST_SUITE_P(FileSystems, ClassSaveOnFileSystemTest,
                         testing::Values(test::kLocalFileSystem, test::kNfs),
                         [](const auto& rule) { return rule.param.name; });

TEST_F(ClassSaveTest, ASaveWaitsWhileAnotherCopySaves) {
  test::WaitingChild otherCopy([] {
    static std::optional<platform::FolderLock> lock;
    lock.emplace(roster::DataFolderPath(), std::chrono::milliseconds(0));
    if (lock->status() != platform::FolderLock::Status::Held) _exit(1);
  });
  std::atomic<bool> releasing = false;
  std::thread ender([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Told before the release, so that a save that waited for it sees it.
    releasing = true;
    otherCopy.End();
  });
  const std::optional<std::string> unsaved = SaveClass(ClassName(0, 1), ClassFileText(0, 1));
  const bool waited = releasing;
  ender.join();
  EXPECT_TRUE(waited) << "the save went on while the other copy held the lock";
  EXPECT_EQ(unsaved, std::nullopt);
  EXPECT_EQ(roster::ReadClassList(), std::vector<std::string>{ClassName(0, 1)});
}

// The restore moves 数据 aside and copies the backup in its place while a save
// waits for the lock of the old one. Its paths name 数据, so it writes into
// the new folder: it must wait for the lock of the new one too, or a copy
// saving there meanwhile and this save each write the list over the other's.
TEST_F(ClassSaveTest, ASaveWaitingWhileDataIsReplacedWaitsForTheCopySavingInTheNewOne) {
  ASSERT_EQ(SaveClass(ClassName(0, 1), ClassFileText(0, 1)), std::nullopt);
  const fs::path data = folder_.dataFolder();
  const struct stat oldLockFile = StatOf(data / kLockFile);

  // Forked before the lock below is taken, so that the only descriptor of the
  // lock file it has is its own.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t parent = getpid();
  const pid_t waiter = fork();
  ASSERT_GE(waiter, 0);
  if (waiter == 0) {
    test::EndWithParent(parent);
    close(go[1]);
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) _exit(2);
    _exit(SaveClass(ClassName(0, 2), ClassFileText(0, 2), std::chrono::seconds(30)) ? 1 : 0);
  }
  close(go[0]);
  std::optional<platform::FolderLock> oldFoldersCopy(std::in_place, roster::DataFolderPath(),
                                                      std::chrono::milliseconds(0));
  const char byte = 1;
  const bool started = oldFoldersCopy->status() == platform::FolderLock::Status::Held &&
                       write(go[1], &byte, 1) == 1;
  close(go[1]);
  ASSERT_TRUE(started);
  ASSERT_TRUE(test::WaitUntil([&] { return HasOpen(waiter, oldLockFile); }))
      << "the save never opened the lock file";

  fs::rename(data, folder_.path() / "数据.old");
  fs::copy(folder_.path() / "数据.old", data, fs::copy_options::recursive);
  std::optional<platform::FolderLock> newFoldersCopy(std::in_place, roster::DataFolderPath(),
                                                      std::chrono::milliseconds(0));
  ASSERT_EQ(newFoldersCopy->status(), platform::FolderLock::Status::Held);
  const struct stat newLockFile = StatOf(data / kLockFile);
  // The copy saving in the new folder has read the list ...
  const std::optional<std::string> listRead = platform::ReadWholeFile(roster::ClassListFilePath());
  ASSERT_TRUE(listRead);

  oldFoldersCopy.reset();
  std::optional<int> waiterStatus;
  ASSERT_TRUE(test::WaitUntil([&] {
    int status = 0;
    if (waitpid(waiter, &status, WNOHANG) == waiter) waiterStatus = status;
    return waiterStatus || HasOpen(waiter, newLockFile);
  })) << "the save neither ended nor turned to the new lock file";

  // ... and writes it back with its class, the last step of its save.
  ASSERT_TRUE(platform::WriteWholeFile(roster::ClassListFilePath(), *listRead));
  ASSERT_TRUE(roster::AppendToClassList(ClassName(1, 1)));
  newFoldersCopy.reset();
  if (!waiterStatus) waiterStatus = test::WaitForExit(waiter);
  ASSERT_TRUE(waiterStatus) << "the save did not end";
  EXPECT_TRUE(WIFEXITED(*waiterStatus) && WEXITSTATUS(*waiterStatus) == 0) << "the save failed";
  EXPECT_EQ(roster::ReadClassList(),
            (std::vector<std::string>{ClassName(0, 1), ClassName(1, 1), ClassName(0, 2)}));
}

// A save without the lock writes nothing, and leaves alone the temporary
// files it would have removed under the lock.
TEST_F(ClassSaveTest, ASaveThatCannotTakeTheLockWritesNothing) {
  const std::string stale = platform::TemporaryFileName(test::EndedProcessId(), 0);
  const struct {
    const char* what;
    test::FlockRule rule;
    bool fifo;
    std::string unwritten;
  } cases[] = {
      {"the lock service does not answer for the whole wait",
       {.name = "ENOLCK", .refusal = ENOLCK}, false, roster::ClassListFilePath()},
      {"a FIFO under the lock file's name", test::kLocalFileSystem, true,
       roster::DataFolderPath() + "\\" + kLockFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_.dataFolder());
    folder_.WriteDataFile(stale, "half a roster");
    if (c.fifo) {
      ASSERT_EQ(mkfifo((folder_.dataFolder() / kLockFile).c_str(), 0666), 0);
    }
    const test::ScopedFlockRule rule(c.rule);

    EXPECT_EQ(SaveClass(ClassName(0, 1), ClassFileText(0, 1), std::chrono::milliseconds(100)),
              c.unwritten);
    EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{stale, kLockFile}));
  }
}

// Where the file system has no locks at all, saves go on unlocked rather than
// all failing. A temporary file there may be a save under way on another
// machine, whatever its process id means here: none is removed.
TEST_F(ClassSaveTest, OnAFileSystemWithoutLocksSavesGoOnAndLeaveTemporaryFiles) {
  const std::string othersTemporary = platform::TemporaryFileName(test::EndedProcessId(), 0);
  folder_.WriteDataFile(othersTemporary, "another machine's roster being written");
  int number = 0;
  for (const int error : {EOPNOTSUPP, ENOSYS}) {
    const test::ScopedFlockRule rule({.name = std::strerror(error), .refusal = error});
    EXPECT_EQ(SaveClass(ClassName(0, number), ClassFileText(0, number)), std::nullopt)
        << std::strerror(error);
    ++number;
  }
  EXPECT_EQ(roster::ReadClassList(), (std::vector<std::string>{ClassName(0, 0), ClassName(0, 1)}));
  EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{othersTemporary, kLockFile, "config.ini",
                                                         "甲班0.ini", "甲班1.ini"}));
}

TEST_F(ClassSaveTest, ASaveRemovesWhatKilledSavesLeftButNotARunningCopysTemporary) {
  test::WaitingChild runningCopy;
  const std::string stale = platform::TemporaryFileName(test::EndedProcessId(), 0);
  const std::string live = platform::TemporaryFileName(runningCopy.pid(), 0);
  folder_.WriteDataFile(stale, "half a roster");
  folder_.WriteDataFile(live, "a roster being written");

  ASSERT_EQ(SaveClass(ClassName(0, 1), ClassFileText(0, 1)), std::nullopt);
  EXPECT_EQ(DataFolderNames(),
            (std::vector<std::string>{live, kLockFile, "config.ini", "甲班1.ini"}));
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
    std::vector<std::string> expected = DataFolderNames();
    expected.emplace_back(platform::kFolderLockFileName);  // made by the first save
    std::sort(expected.begin(), expected.end());

    EXPECT_EQ(SaveClass(Gbk("甲班"), ClassFileText(0, 0)),
              roster::ClassListFilePath());
    c.check();
    EXPECT_EQ(test::Slurp(folder_.dataFolder() / "config.ini"), list);
    EXPECT_EQ(DataFolderNames(), expected) << "nothing left behind";
  }
}

// Where the kernel refuses a second link to the roster (here a file of another
// user, which that user cannot write; a FAT stick has no links at all), the
// roster is kept by its bytes when they can be read, and left alone when not.
TEST_F(ClassSaveTest, ARosterThatCannotBeLinkedIsKeptByItsBytesOrNotReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run a save as another user";
  fs::permissions(folder_.root(), fs::perms::others_exec, fs::perm_options::add);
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

    EXPECT_TRUE(test::RunAsNobody(
        [&] { return SaveClass(Gbk("甲班"), ClassFileText(0, 0)) == c.unwritten; }))
        << "another result, or the save as nobody failed";
    EXPECT_EQ(test::Slurp(roster), "old roster");
    EXPECT_EQ(test::Slurp(folder_.dataFolder() / "config.ini"), list);
    EXPECT_EQ(DataFolderNames(),
              (std::vector<std::string>{".qorvalin.lock", "config.ini", "甲班.ini"}));
    fs::remove(roster);
  }
}

}  // namespace
}  // namespace qv::windows
