#pragma once
// Which files of some folders a test's code opens, seen by the kernel
// (inotify), whatever call or path the code used to reach them.

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::test {

class OpenWatch {
 public:
  explicit OpenWatch(const std::vector<std::filesystem::path>& folders)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("inotify_init1 failed");
    for (const std::filesystem::path& folder : folders) {
      const int wd = inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
      if (wd < 0) throw std::runtime_error("cannot watch " + folder.string());
      folders_[wd] = folder;
    }
  }
  ~OpenWatch() { close(fd_); }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // The files (not folders) opened since the last call, as full paths.
  std::vector<std::string> Opened() {
    std::vector<std::string> opened;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_OPEN) != 0 && (event->mask & IN_ISDIR) == 0) {
          opened.push_back((folders_[event->wd] / event->name).string());
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opened;
  }

 private:
  int fd_;
  std::map<int, std::filesystem::path> folders_;
};

}  // namespace qv::test
