/*
 * Keeps the executable's full GBK path in one static string, set by InitModulePath and split at
 * its last backslash by the other functions. InitModulePath must run first; before it, both
 * ExecutableFolder and ExecutableFileName give empty text.
 */
#include "platform/module.h"

#include <system_error>

#include "platform/native_path.h"
#include "text/gbk.h"

namespace qv::platform {
namespace {

// The full GBK name, set once at start before anything asks for it.
std::string& ModulePath() {
  static std::string path;
  return path;
}

std::size_t LastSeparator(const std::string& path) {
  return text::FindLastSingleByte(path, '\\');
}

}  // namespace

bool InitModulePath(const std::filesystem::path& executable) {
  if (executable.empty()) return false;
  std::error_code error;
  // A relative path is made absolute first, so the stored path always holds a separator. For
  // example, "/opt/q/run" is stored as "\opt\q\run", which gives the folder "\opt\q" and the name
  // "run".
  const std::filesystem::path full = std::filesystem::absolute(executable, error);
  if (error) return false;
  std::optional<std::string> gbk = FromNativePath(full);
  if (!gbk) return false;
  ModulePath() = std::move(*gbk);
  return true;
}

std::filesystem::path RunningExecutablePath() {
  std::error_code error;
  // On failure this gives an empty path, which InitModulePath then refuses.
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

std::string ExecutableFolder() {
  const std::string& path = ModulePath();
  const std::size_t separator = LastSeparator(path);
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string ExecutableFileName() {
  const std::string& path = ModulePath();
  const std::size_t separator = LastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace qv::platform
