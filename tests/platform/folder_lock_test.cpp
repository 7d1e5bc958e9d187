// The lock that copies of the program take on a folder while they save.

#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "test_files.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Status = FolderLock::Status;

class FolderLockTest : public testing::Test {
 protected:
  test::TempDir dir_{"qorvalin 数据-"};
  const std::string folder_ = test::GbkPath(dir_.path());
};

TEST_F(FolderLockTest, OneHolderAtATimeAndNoFileInTheFolder) {
  test::Put(dir_.path() / "config.ini", "[程序配置]");
  std::optional<FolderLock> first(std::in_place, folder_, milliseconds(0));
  EXPECT_EQ(first->status(), Status::Held);
  EXPECT_EQ(FolderLock(folder_, milliseconds(50)).status(), Status::Busy);
  first.reset();
  EXPECT_EQ(FolderLock(folder_, milliseconds(0)).status(), Status::Held);
  EXPECT_EQ(fs::directory_iterator(dir_.path())->path().filename(), "config.ini");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(FolderLockTest, AnotherProcessHoldsItUntilItEnds) {
  test::WaitingChild holder([this] {
    static std::optional<FolderLock> held;
    held.emplace(folder_, milliseconds(0));
  });
  EXPECT_EQ(FolderLock(folder_, milliseconds(100)).status(), Status::Busy);
  holder.End();
  EXPECT_EQ(FolderLock(folder_, milliseconds(0)).status(), Status::Held);
}

TEST_F(FolderLockTest, NoLockWithoutAFolder) {
  test::Put(dir_.path() / "file", "");
  for (const std::string& path : {folder_ + "\\missing", folder_ + "\\file", folder_ + "\\\x81",
                                  std::string()}) {
    EXPECT_EQ(FolderLock(path, milliseconds(0)).status(), Status::Failed) << path;
  }
}

}  // namespace
}  // namespace qv::platform
