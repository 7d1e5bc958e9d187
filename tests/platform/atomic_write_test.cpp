/*
 * Tests WriteWholeFile, which takes a GBK path with backslash separators and replaces a file's
 * whole content. A successful write keeps the target's permission bits and leaves no other entry
 * in the folder, and a refused write changes nothing on disk. A write that fails or is killed
 * part-way leaves the old bytes in place, never a truncated file. Those failures are forced in
 * forked children, through a file size limit or SIGKILL, and after each case the folder is scanned
 * for leftover temporaries.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"
#include "test_files.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using test::Put;
using test::Slurp;

// The target's name holds a space and 乗, whose GBK second byte equals the backslash; path_ is its
// GBK form, as WriteWholeFile expects.
class WholeFileWrite : public testing::Test {
 protected:
  // The names in the test folder other than the target: temporaries left over.
  std::vector<std::string> Others() const {
    std::vector<std::string> names;
    // Every entry other than the target counts, including folders the test made itself, which is
    // why the refused-write test compares a sorted list.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path())) {
      if (entry.path() != target_) names.push_back(entry.path().filename().string());
    }
    return names;
  }
  void RemoveOthers() const {
    for (const std::string& name : Others()) fs::remove(dir_.path() / name);
  }

  test::TempDir dir_;
  const fs::path target_ = dir_.path() / "班级 乗.ini";
  const std::string path_ = test::GbkPath(target_);
};

TEST_F(WholeFileWrite, CreatesAndReplacesKeepingTheMode) {
  // These eight bytes include a NUL and a pair ending in a backslash byte, so the file must come
  // back byte for byte and not stop at the NUL.
  const std::string bytes("[A]\r\n\0\x81\x5C", 8);
  ASSERT_TRUE(WriteWholeFile(path_, bytes));
  EXPECT_EQ(Slurp(target_), bytes);

  // Mode 0604 is set before the second write to check that the replacement keeps it; an empty
  // content still counts as a successful write.
  fs::permissions(target_, fs::perms(0604));
  ASSERT_TRUE(WriteWholeFile(path_, ""));
  EXPECT_EQ(Slurp(target_), "");
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0604));
  EXPECT_TRUE(Others().empty());
}

TEST_F(WholeFileWrite, RefusedWritesLeaveEverythingAsItWas) {
  Put(target_, "old");
  const fs::path readOnly = dir_.path() / "只读.ini";
  Put(readOnly, "kept");
  fs::permissions(readOnly, fs::perms(0444));
  fs::create_directory(dir_.path() / "folder");
  struct Case {
    const char* what;
    std::string path;
  };
  // "folder is a file" adds a name under the existing target file, and "not GBK" ends in a lone
  // lead byte.
  const Case cases[] = {
      {"empty path", ""},
      {"missing folder", test::GbkPath(dir_.path() / "缺少" / "x.ini")},
      {"folder is a file", path_ + "\\x.ini"},
      {"target is a folder", test::GbkPath(dir_.path() / "folder")},
      {"name ends with a separator", test::GbkPath(dir_.path() / "folder") + "\\"},
      {"read-only target", test::GbkPath(readOnly)},
      {"not GBK", test::GbkPath(dir_.path()) + "\\\x81"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WriteWholeFile(c.path, "new")) << c.what;
  }
  EXPECT_EQ(Slurp(target_), "old");
  EXPECT_EQ(Slurp(readOnly), "kept");
  EXPECT_EQ(fs::status(readOnly).permissions(), fs::perms(0444));
  EXPECT_FALSE(fs::exists(dir_.path() / "缺少"));
  EXPECT_TRUE(fs::is_empty(dir_.path() / "folder"));
  std::vector<std::string> others = Others();
  std::sort(others.begin(), others.end());
  // Only the two entries the test made may remain.
  EXPECT_EQ(others, (std::vector<std::string>{"folder", "只读.ini"})) << "no temporary left";
}

// A write that fails half-way (here the file size limit, as a full disk would)
// removes its temporary and keeps the old file.
TEST_F(WholeFileWrite, AWriteFailingHalfWayKeepsTheOldFile) {
  Put(target_, "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, going past RLIMIT_FSIZE makes the write call fail instead of killing
    // the child, so exit code 3 means WriteWholeFile itself reported the failure.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(WriteWholeFile(path_, std::string(1 << 20, 'n')) ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the write should have failed";
  EXPECT_EQ(Slurp(target_), "old");
  EXPECT_TRUE(Others().empty());
}

// A writer killed while its temporary is being written leaves the target whole:
// the old content, never a truncated one.
TEST_F(WholeFileWrite, AKilledWriterNeverLeavesATruncatedFile) {
  const std::string old = "[S]\r\nk=old\r\n";
  Put(target_, old);
  // The size starts at 64 MiB and doubles, up to 1 GiB, each time the child finishes before it can
  // be caught; the 120-second deadline bounds the tries.
  std::size_t size = std::size_t{64} << 20;
  bool killedMidWrite = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!killedMidWrite && std::chrono::steady_clock::now() < deadline) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(WriteWholeFile(path_, std::string(size, 'n')) ? 0 : 1);

    // Kill it the moment its write shows, in a temporary or in the target,
    // unless it is done first.
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0) {
      std::error_code ignored;
      // The write shows either as a new entry in the folder or as a change in the target's size;
      // when file_size fails it returns -1, which also differs from old.size().
      if (!Others().empty() || fs::file_size(target_, ignored) != old.size()) {
        kill(child, SIGKILL);
        done = waitpid(child, &status, 0);
        break;
      }
      std::this_thread::yield();
    }
    ASSERT_EQ(done, child);

    const std::string content = Slurp(target_);
    // Only the old content or the complete new content is allowed; anything else means a truncated
    // target.
    ASSERT_TRUE(content == old || content == std::string(size, 'n'))
        << "target holds " << content.size() << " bytes";
    // The loop stops only when the kill landed and the old file survived; a child that finished
    // leaves the new content, so the target is reset and the next try writes more.
    killedMidWrite = WIFSIGNALED(status) && content == old;
    if (!killedMidWrite) {
      Put(target_, old);
      if (size < (std::size_t{1} << 30)) size *= 2;  // too quick to catch: write more
    }
    // Temporaries left by the killed child are removed so that the next try's check through Others
    // starts from an empty folder.
    RemoveOthers();
  }
  EXPECT_TRUE(killedMidWrite);
}

}  // namespace
}  // namespace qv::platform
