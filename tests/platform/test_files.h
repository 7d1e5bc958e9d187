/*
 * Helpers that turn a native path into the program's form, GBK with backslash separators, and read
 * or write a file's raw bytes.
 */
#pragma once
// Test files and paths as the program names them: GBK bytes with "\"
// separators.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/encoding.h"

namespace qv::test {

inline std::string GbkPath(const std::filesystem::path& native) {
  std::string utf8 = native.string();
  // In UTF-8 every '/' byte is a separator, so the swap is done before conversion.
  std::replace(utf8.begin(), utf8.end(), '/', '\\');
  std::optional<std::string> gbk = text::Utf8ToGbk(utf8);
  // Throws rather than hand the test a path it could not use.
  if (!gbk) throw std::runtime_error("test path not representable in GBK");
  return *gbk;
}

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void Put(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace qv::test
