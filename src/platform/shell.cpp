#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>
#include <string>
#include <thread>

#include "text/gbk.h"
#include "text/encoding.h"

extern char** environ;

namespace qv::platform {
namespace {

// An absolute web address: the scheme, a host right after "//", and no blank
// or control character anywhere (the opener gets it as one argument).
bool IsWebAddress(std::string_view url) {
  std::size_t hostStart = 0;
  if (text::StartsWithIgnoringAsciiCase(url, "http://")) {
    hostStart = 7;
  } else if (text::StartsWithIgnoringAsciiCase(url, "https://")) {
    hostStart = 8;
  } else {
    return false;
  }
  if (url.size() == hostStart || url[hostStart] == '/') return false;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

bool ShellOpenWebAddress(std::string_view gbkAddress) {
  const std::optional<std::string> url = text::GbkToUtf8(gbkAddress);
  if (!url || !IsWebAddress(*url)) return false;

  std::string program = "xdg-open";
  std::string argument = *url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;

  // Nobody waits for the opener; this reaps it so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace qv::platform
