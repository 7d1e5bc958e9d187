#include "roster/class_name.h"

#include <algorithm>
#include <array>
#include <string>

#include "text/gbk.h"

namespace qv::roster {
namespace {

bool IsForbiddenChar(char c) {
  constexpr std::string_view kForbidden = "\\/:*?<>|\"";
  const auto code = static_cast<unsigned char>(c);
  return (code >= 1 && code <= 31) || kForbidden.find(c) != std::string_view::npos;
}

bool IsDeviceName(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), upper) != kPlain.end()) return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

bool IsPlainFileName(std::string_view gbkName) {
  if (gbkName == "." || gbkName == "..") return false;
  for (std::size_t pos = 0; pos < gbkName.size();) {
    const std::size_t length = text::CharLength(gbkName, pos);
    if (length == 1 && IsForbiddenChar(gbkName[pos])) return false;
    pos += length;
  }
  return !IsDeviceName(gbkName);
}

}  // namespace qv::roster
