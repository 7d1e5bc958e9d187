// The whole-file writer's temporary files: their names, and the removal of
// those that killed writes left behind.

#include "platform/temporary_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "test_files.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using test::Put;

// The cases pin the name exactly: a leading dot, a lower-case "qorvalin", a lower-case ".tmp", and
// two decimal numbers with no sign or leading zero. The writer id runs from 1 to 2147483647 and
// the counter from 0 to 4294967295, so 2147483648 and 4294967296, each one past its top, are
// refused.
TEST(TemporaryFileNameTest, OnlyTheWritersOwnNamesGiveAWriter) {
  struct Case {
    const char* name;
    std::optional<pid_t> writer;
  } cases[] = {
      {".qorvalin-4242-0.tmp", 4242},
      {".qorvalin-1-17.tmp", 1},
      {".qorvalin-2147483647-4294967295.tmp", 2147483647},
      {"qorvalin-4242-0.tmp", std::nullopt},
      {".qorvalin-4242-0.tmp.bak", std::nullopt},
      {".qorvalin-4242-0.TMP", std::nullopt},
      {".Qorvalin-4242-0.tmp", std::nullopt},
      {".qorvalin-04242-0.tmp", std::nullopt},
      {".qorvalin-4242-00.tmp", std::nullopt},
      {".qorvalin-+4242-0.tmp", std::nullopt},
      {".qorvalin-0-0.tmp", std::nullopt},
      {".qorvalin--0.tmp", std::nullopt},
      {".qorvalin-4242-.tmp", std::nullopt},
      {".qorvalin-4242.tmp", std::nullopt},
      {".qorvalin-4242-0-1.tmp", std::nullopt},
      {".qorvalin-2147483648-0.tmp", std::nullopt},
      {".qorvalin-4242-4294967296.tmp", std::nullopt},
      {".qorvalin-4242-0.tmp/", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemporaryFileWriter(c.name), c.writer) << c.name;
  }
  // A name made for this process gives its id back, so the maker and the parser agree.
  EXPECT_EQ(TemporaryFileWriter(TemporaryFileName(getpid(), 3)), getpid());
}

// Lists only the folder's direct entries; the set makes the comparison independent of listing
// order.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Names of an ended writer are stale. Names of this process, of a running child and of pid 1 stay,
// and so do look-alikes that break the pattern. A folder, a symlink and a dangling symlink under
// stale names also stay, since only regular files go.
TEST(RemoveStaleTemporaryFilesTest, RemovesOnlyRegularFilesOfEndedWriters) {
  test::TempDir dir{"qorvalin 临时-"};
  test::TempDir elsewhere;
  const fs::path& folder = dir.path();
  // The child stays alive until End(), giving a running process id other than this one.
  test::WaitingChild running;
  const pid_t runningId = running.pid();
  // Used as the id of a writer that has ended.
  const pid_t ended = test::EndedProcessId();
  const std::string endedId = std::to_string(ended);

  const std::string stale[] = {TemporaryFileName(ended, 0), TemporaryFileName(ended, 41)};
  const std::string kept[] = {
      TemporaryFileName(getpid(), 0),
      TemporaryFileName(runningId, 0),
      TemporaryFileName(1, 0),  // init runs, though we may not signal it
      "config.ini",
      "qorvalin-" + endedId + "-1.tmp",
      ".qorvalin-" + endedId + "-1.tmp.bak",
      ".qorvalin-0" + endedId + "-1.tmp",
      ".qorvalin-" + endedId + "-01.tmp",
  };
  for (const std::string& name : stale) Put(folder / name, "half a roster");
  for (const std::string& name : kept) Put(folder / name, "kept");
  const std::string folderLike = TemporaryFileName(ended, 2);
  fs::create_directory(folder / folderLike);
  Put(folder / folderLike / "inside", "kept");
  const std::string linkLike = TemporaryFileName(ended, 3);
  Put(elsewhere.path() / "target", "kept");
  // The link sits in folder but points elsewhere; the target's content is checked after the
  // clean-up to show the link was not followed.
  fs::create_symlink(elsewhere.path() / "target", folder / linkLike);
  const std::string danglingLike = TemporaryFileName(ended, 4);
  fs::create_symlink(elsewhere.path() / "missing", folder / danglingLike);

  // The folder is passed in the program's form: GBK with backslashes.
  RemoveStaleTemporaryFiles(test::GbkPath(folder));

  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert({folderLike, linkLike, danglingLike});
  EXPECT_EQ(NamesIn(folder), expected);
  EXPECT_TRUE(fs::exists(folder / folderLike / "inside"));
  EXPECT_EQ(test::Slurp(elsewhere.path() / "target"), "kept");

  // Once its writer has ended, a temporary is stale too.
  running.End();
  // The file that survived the first pass goes now, because its writer is gone.
  RemoveStaleTemporaryFiles(test::GbkPath(folder));
  EXPECT_FALSE(fs::exists(folder / TemporaryFileName(runningId, 0)));
}

// A process that this one may not signal (EPERM) still runs. Of pid 1 above
// only a user who is not root learns that.
TEST(RemoveStaleTemporaryFilesTest, KeepsTheTemporaryOfAnotherUsersRunningProcess) {
  // Switching to the user nobody needs root.
  if (geteuid() != 0) GTEST_SKIP() << "only root can start a process of another user";
  test::TempDir dir{"qorvalin 临时-"};
  // Full permissions on the folder let nobody delete the stale file in it.
  fs::permissions(dir.path(), fs::perms::all);
  const std::string roots = TemporaryFileName(getpid(), 0);
  const std::string stale = TemporaryFileName(test::EndedProcessId(), 0);
  Put(dir.path() / roots, "a roster being written");
  Put(dir.path() / stale, "half a roster");

  // Run as nobody, the check on root's process meets EPERM, and that must count as running.
  ASSERT_TRUE(test::RunAsNobody([&] {
    RemoveStaleTemporaryFiles(test::GbkPath(dir.path()));
    return true;
  }));
  EXPECT_FALSE(fs::exists(dir.path() / stale)) << "the clean-up did not run as nobody";
  EXPECT_TRUE(fs::exists(dir.path() / roots));
}

}  // namespace
}  // namespace qv::platform
