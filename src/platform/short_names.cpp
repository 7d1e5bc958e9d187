/*
 * Keeps a process-wide map from normalized absolute native paths to registered short names.
 * SetShortName fills the map, and GetShortPathNameA looks a path up in it and replaces only the
 * last part of the caller's text. Relative spellings and "." or ".." parts of one path share a
 * single entry.
 */
#include "platform/short_names.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "platform/native_path.h"
#include "platform/path_parts.h"

namespace qv::platform {
namespace {

// Registered short names, by the absolute native path of what they name.
std::map<std::filesystem::path, std::string>& ShortNames() {
  static std::map<std::filesystem::path, std::string> names;
  return names;
}

std::optional<std::filesystem::path> RegistryKey(std::string_view gbkPath) {
  const std::optional<std::filesystem::path> native = ToNativePath(gbkPath);
  if (!native || native->empty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(*native, error);
  if (error) return std::nullopt;
  // Normalization is lexical only: symbolic links are not resolved, so two links to one file keep
  // separate entries.
  return absolute.lexically_normal();
}

}  // namespace

std::uint32_t GetShortPathNameA(const char* gbkLongPath, char* buffer, std::uint32_t bufferSize) {
  if (gbkLongPath == nullptr) return 0;
  const std::string_view longPath(gbkLongPath);
  const std::optional<std::filesystem::path> key = RegistryKey(longPath);
  std::error_code error;
  // The path must exist at lookup time, although SetShortName registers a path without checking
  // that it exists.
  if (!key || !std::filesystem::exists(*key, error)) return 0;

  std::string shortPath(longPath);
  if (const auto found = ShortNames().find(*key); found != ShortNames().end()) {
    // The folder part keeps the caller's own spelling; only what follows it is swapped for the
    // registered name.
    shortPath = std::string(longPath.substr(0, LastNameStart(longPath))) + found->second;
  }
  const auto length = static_cast<std::uint32_t>(shortPath.size());
  // A 10-byte result with bufferSize 10 returns 11 and writes nothing. With bufferSize 11 it
  // copies 11 bytes and returns 10.
  if (length >= bufferSize) return length + 1;
  std::memcpy(buffer, shortPath.c_str(), shortPath.size() + 1);
  return length;
}

bool SetShortName(std::string_view gbkPath, std::string_view gbkShortName) {
  const std::optional<std::filesystem::path> key = RegistryKey(gbkPath);
  if (!key) return false;
  ShortNames()[*key] = std::string(gbkShortName);
  return true;
}

}  // namespace qv::platform
