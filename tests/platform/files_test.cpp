#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <optional>
#include <utility>
#include <string>

#include "platform/files.h"
#include "platform/unique_fd.h"
#include "support/child_process.h"
#include "support/open_watch.h"
#include "support/temp_dir.h"
#include "test_files.h"
#include "text/encoding.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using test::GbkPath;
using test::Put;

class Files : public testing::Test {
 protected:
  fs::path Under(const char* relative) const { return dir_.path() / relative; }
  test::TempDir dir_;
};

TEST_F(Files, FileExistsFindsEntriesLikeADirectorySearch) {
  fs::create_directory(Under("数据"));
  Put(Under("数据/一班 A.ini"), "x");
  Put(Under("Qorvalin"), "x");
  Put(Under("file"), "x");
  struct Case {
    const char* relative;  // UTF-8, "/" between folders
    bool exists;
  };
  const Case cases[] = {
      {"数据", true},
      {"数据/一班 A.ini", true},
      {"Qorvalin", true},
      {"qorvalin", false},  // a plain name is the file system's own lookup
      {"数据/二班.ini", false},
      {"缺少/一班 A.ini", false},
      {"file/x", false},
      {"数据/*.ini", true},
      {"数据/*.INI", true},
      {"数据/一班 ?.ini", true},
      {"数据/?班*", true},
      {"数据/一班 ??.ini", false},
      {"数据/*.txt", false},
      {"数据/一班*.*", true},
      {"Qorv*.*", true},  // ".*" also matches a name without a dot
      {"qorv?lin", true},
      {"缺少/*", false},
      {"file/*", false},
      {"数据/", false},
  };
  for (const Case& c : cases) {
    std::string path = GbkPath(dir_.path()) + "\\" + text::Gbk(c.relative);
    std::replace(path.begin(), path.end(), '/', '\\');
    EXPECT_EQ(FileExists(path), c.exists) << c.relative;
  }
  EXPECT_FALSE(FileExists(""));
}

TEST_F(Files, CreateFolderMakesOneLevel) {
  const std::string folder = GbkPath(Under("数据 新"));
  EXPECT_TRUE(CreateFolder(folder));
  EXPECT_TRUE(fs::is_directory(Under("数据 新")));
  EXPECT_FALSE(CreateFolder(folder)) << "already there";
  EXPECT_FALSE(CreateFolder(GbkPath(Under("a/b")))) << "two levels";
  EXPECT_FALSE(fs::exists(Under("a")));
  EXPECT_FALSE(CreateFolder(""));
}

TEST_F(Files, ReadWholeFileGivesEveryByte) {
  const std::string bytes("\xB0\xE0\0\r\n\x81\x5C", 7);
  Put(Under("班 级.ini"), bytes);
  EXPECT_EQ(ReadWholeFile(GbkPath(Under("班 级.ini"))), bytes);
  Put(Under("empty"), "");
  EXPECT_EQ(ReadWholeFile(GbkPath(Under("empty"))), "");
  EXPECT_EQ(ReadWholeFile(GbkPath(Under("missing"))), std::nullopt);
  EXPECT_EQ(ReadWholeFile(GbkPath(dir_.path())), std::nullopt);
  EXPECT_EQ(ReadWholeFile("\x81"), std::nullopt) << "not GBK";
}

// Entries that are no regular file, or too large, read as missing; they are
// never opened (opening a serial port changes its control lines, opening a
// FIFO can wait for ever), and the read neither waits nor grows without end.
TEST_F(Files, ReadWholeFileOpensAndReadsRegularFilesWithinTheBoundOnly) {
  constexpr std::size_t k64MiB = std::size_t{64} << 20;
  Put(Under("班级.ini"), "[S]\r\nk=v\r\n");
  fs::create_symlink(Under("班级.ini"), Under("link.ini"));
  fs::create_symlink("/dev/zero", Under("zero.ini"));
  fs::create_symlink(Under("missing.ini"), Under("dangling.ini"));
  ASSERT_EQ(mkfifo(Under("管道.ini").c_str(), 0600), 0);
  fs::create_symlink(Under("管道.ini"), Under("管道链接.ini"));
  fs::create_directory(Under("folder.ini"));
  const UniqueFd socketFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Under("套接字.ini").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(socketFd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // A device node of our own (the null device's numbers), so that an open of
  // it shows in the watch; only root may make one.
  const bool haveDevice = mknod(Under("串口.ini").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  if (haveDevice) fs::create_symlink(Under("串口.ini"), Under("串口链接.ini"));
  // Sparse files, cheap to make.
  for (const auto& [name, size] :
       {std::pair{"at bound.ini", k64MiB}, std::pair{"past bound.ini", k64MiB + 1}}) {
    Put(Under(name), "");
    fs::resize_file(Under(name), size);
  }

  struct Case {
    const char* name;
    std::optional<std::size_t> size;  // nullopt: reads as missing
  };
  std::vector<Case> cases = {
      {"班级.ini", 10},
      {"link.ini", 10},  // a link to a regular file reads as the file
      {"zero.ini", std::nullopt},
      {"dangling.ini", std::nullopt},
      {"管道.ini", std::nullopt},
      {"管道链接.ini", std::nullopt},
      {"folder.ini", std::nullopt},
      {"套接字.ini", std::nullopt},
      {"at bound.ini", k64MiB},
      {"past bound.ini", std::nullopt},
  };
  if (haveDevice) {
    cases.push_back({"串口.ini", std::nullopt});
    cases.push_back({"串口链接.ini", std::nullopt});
  }
  test::OpenWatch watch({dir_.path()});
  for (const Case& c : cases) {
    const std::string path = GbkPath(Under(c.name));
    ASSERT_EQ(test::ExitCodeWithin(std::chrono::seconds(10),
                                   [&] { return ReadWholeFile(path) ? 1 : 0; }),
              c.size ? 1 : 0)
        << c.name << ": the read hung or failed";
    const std::optional<std::string> bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes ? std::optional<std::size_t>(bytes->size()) : std::nullopt, c.size)
        << c.name;
  }
  std::vector<std::string> opened = watch.Opened();
  std::sort(opened.begin(), opened.end());
  opened.erase(std::unique(opened.begin(), opened.end()), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{Under("at bound.ini"), Under("班级.ini")}));
}

}  // namespace
}  // namespace qv::platform
