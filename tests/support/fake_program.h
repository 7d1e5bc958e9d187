#pragma once
// Small programs for tests that start programs: shell scripts with the
// execute bit, and reading what they leave behind.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace qv::test {

// Writes a /bin/sh script that runs `body`. In the body, $here is the
// script's folder; a result file is best written through a temporary name and
// moved into place, so that a reader never sees it half-written.
inline void WriteFakeProgram(const std::filesystem::path& path, std::string_view body) {
  std::ofstream(path, std::ios::binary) << "#!/bin/sh\nhere=$(dirname \"$0\")\n" << body << "\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec);
}

// The file's bytes; nullopt when it cannot be read.
inline std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace qv::test
