// The lock that copies of the program take on a folder while they save, on a
// local file system and under NFS's rule, and what each answer of flock makes
// of it.

#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/case_deadline.h"
#include "support/child_process.h"
#include "support/flock_rule.h"
#include "support/open_watch.h"
#include "support/temp_dir.h"
#include "test_files.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Status = FolderLock::Status;

// Long enough never to end before what a case waits for; a case that waits
// this long has failed.
constexpr milliseconds kLongWait = std::chrono::seconds(30);

// Each case gets a fresh temporary folder whose name mixes ASCII, Chinese and a blank; folder_ is
// its GBK form, the path FolderLock takes, and lockFile_ is the native path where the lock file is
// expected.
class FolderLockTest : public testing::Test {
 protected:
  test::CaseDeadline deadline_;
  test::TempDir dir_{"qorvalin 数据-"};
  // folder_ and lockFile_ both read dir_.path(), so dir_ must stay declared above them, because
  // members are initialized in declaration order.
  const std::string folder_ = test::GbkPath(dir_.path());
  const fs::path lockFile_ = dir_.path() / kFolderLockFileName;
};

class FolderLockOnFileSystemTest : public FolderLockTest,
                                   public testing::WithParamInterface<test::FlockRule> {
 protected:
  // The rule object lives as long as the fixture, so it is in place for every lock the test body
  // takes; the suite runs once with each rule given to INSTANTIATE_TEST_SUITE_P.
  test::ScopedFlockRule rule_{GetParam()};
};

TEST_P(FolderLockOnFileSystemTest, OneHolderAtATimeOnAFileThatStaysInTheFolder) {
  test::Put(dir_.path() / "config.ini", "[程序配置]");
  // Held in an optional so that reset() can end the first holder in the middle of the case instead
  // of at its end.
  std::optional<FolderLock> first(std::in_place, folder_, milliseconds(0));
  EXPECT_EQ(first->status(), Status::Held);
  EXPECT_EQ(first->file(), folder_ + "\\" + std::string(kFolderLockFileName));
  // A temporary that is built, checked and destroyed in this one statement, so its 50 ms attempt
  // runs while the first holder still exists.
  EXPECT_EQ(FolderLock(folder_, milliseconds(50)).status(), Status::Busy);
  first.reset();
  EXPECT_EQ(FolderLock(folder_, milliseconds(0)).status(), Status::Held);

  // symlink_status does not follow links, so only a real regular file passes; releasing the lock
  // leaves that file in place and empty.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lockFile_)));
  EXPECT_EQ(test::Slurp(lockFile_), "");
  EXPECT_EQ(test::Slurp(dir_.path() / "config.ini"), "[程序配置]");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

TEST_P(FolderLockOnFileSystemTest, AnotherProcessHoldsItUntilItEnds) {
  test::WaitingChild holder([this] {
    // Static, so the FolderLock outlives the lambda's return and the lock stays taken until the
    // process itself ends.
    static std::optional<FolderLock> held;
    held.emplace(folder_, milliseconds(0));
    if (held->status() != Status::Held) _exit(1);
  });
  EXPECT_EQ(FolderLock(folder_, milliseconds(100)).status(), Status::Busy);
  holder.End();
  EXPECT_EQ(FolderLock(folder_, milliseconds(0)).status(), Status::Held);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, FolderLockOnFileSystemTest,
                         testing::Values(test::kLocalFileSystem, test::kNfs),
                         [](const auto& rule) { return rule.param.name; });

TEST_F(FolderLockTest, NoLockFileWithoutAFolder) {
  test::Put(dir_.path() / "file", "");
  // The paths are a missing folder, a regular file in the folder's place, a path whose last name
  // is a single byte, and an empty path.
  for (const std::string& path : {folder_ + "\\missing", folder_ + "\\file", folder_ + "\\\x81",
                                  std::string()}) {
    EXPECT_EQ(FolderLock(path, milliseconds(0)).status(), Status::NoLockFile) << path;
  }
}

// What stands under the lock file's name instead of a regular file.
TEST_F(FolderLockTest, AnythingButARegularFileUnderItsNameFailsUnopened) {
  test::TempDir elsewhere;
  const fs::path target = elsewhere.path() / "target";
  const struct {
    const char* what;
    std::function<bool()> make;
  } entries[] = {
      {"a link to a regular file",
       [&] {
         test::Put(target, "kept");
         fs::create_symlink(target, lockFile_);
         return true;
       }},
      {"a dangling link", [&] {
         fs::create_symlink(elsewhere.path() / "missing", lockFile_);
         return true;
       }},
      {"a folder", [&] { return fs::create_directory(lockFile_); }},
      {"a FIFO", [&] { return mkfifo(lockFile_.c_str(), 0666) == 0; }},
      {"a socket",
       [&] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, lockFile_.c_str(), sizeof address.sun_path - 1);
         const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address),
                                 sizeof address) == 0;
         close(fd);
         return bound;
       }},
      // Only root may make one; where it cannot, the row is left out.
      {"a device (/dev/null's)",
       [&] { return mknod(lockFile_.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
  };
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.what);
    // Clear what the previous row made, both under the lock file's name and at the link target,
    // before making the next.
    fs::remove_all(lockFile_);
    fs::remove_all(target);
    // Only the device row may fail to be made; any other row that cannot be made fails the case
    // here, with errno's text.
    if (!entry.make()) {
      EXPECT_EQ(std::string(entry.what), "a device (/dev/null's)") << std::strerror(errno);
      continue;
    }
    // Taken before the lock so that the entry's kind can be checked afterwards as untouched.
    const fs::file_type type = fs::symlink_status(lockFile_).type();
    test::OpenWatch watch({dir_.path(), elsewhere.path()});

    // Failed must come without waiting: with kLongWait, a lock that kept retrying would hold the
    // case for the whole wait.
    EXPECT_EQ(FolderLock(folder_, kLongWait).status(), Status::Failed);
    EXPECT_EQ(watch.Opened(), std::vector<std::string>{});
    EXPECT_EQ(fs::symlink_status(lockFile_).type(), type);
    EXPECT_FALSE(fs::exists(elsewhere.path() / "missing"));
  }
}

// flock's errors: which pass (the lock is taken once they stop, or the wait
// ends Busy), which mean a file system without locks, and which fail.
TEST_F(FolderLockTest, EachAnswerOfTheFileSystem) {
  // flock refuses refusals times with error, where -1 stands for every call. ENOLCK three times
  // under kLongWait ends Held, while ENOLCK on every call with 50 ms ends Busy. EOPNOTSUPP and
  // ENOSYS end Unsupported even with kLongWait.
  const struct {
    const char* what;
    int error;
    int refusals;
    milliseconds wait;
    Status status;
  } cases[] = {
      {"ENOLCK, out of lock records for the whole wait", ENOLCK, -1, milliseconds(50),
       Status::Busy},
      {"ENOLCK, until the lock service answers", ENOLCK, 3, kLongWait, Status::Held},
      {"EINTR, a signal", EINTR, 3, kLongWait, Status::Held},
      {"EWOULDBLOCK, another holder for the whole wait", EWOULDBLOCK, -1, milliseconds(50),
       Status::Busy},
      {"EOPNOTSUPP, no locks on this file system", EOPNOTSUPP, -1, kLongWait,
       Status::Unsupported},
      {"ENOSYS, no locks on this file system", ENOSYS, -1, kLongWait, Status::Unsupported},
      {"EBADF", EBADF, -1, kLongWait, Status::Failed},
      {"EINVAL", EINVAL, -1, kLongWait, Status::Failed},
      {"EIO", EIO, -1, kLongWait, Status::Failed},
  };
  for (const auto& c : cases) {
    const test::ScopedFlockRule rule({.name = c.what, .refusal = c.error, .refusals = c.refusals});
    EXPECT_EQ(FolderLock(folder_, c.wait).status(), c.status) << c.what;
  }
}

TEST_F(FolderLockTest, AnotherUserTakesTheLockOnAFileThatRootMade) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can start a process of another user";
  // umask 022 takes the group's and others' write bits off whatever mode root's lock file is made
  // with.
  const mode_t umaskBefore = umask(022);
  EXPECT_EQ(FolderLock(folder_, milliseconds(0)).status(), Status::Held);
  umask(umaskBefore);
  // The folder is opened to every user so that nobody can reach the lock file root created.
  fs::permissions(dir_.path(), fs::perms::all);

  // The lambda, run as nobody, asks whether a lock on root's existing lock file is Held.
  EXPECT_TRUE(test::RunAsNobody(
      [this] { return FolderLock(folder_, milliseconds(0)).status() == Status::Held; }));
}

}  // namespace
}  // namespace qv::platform
