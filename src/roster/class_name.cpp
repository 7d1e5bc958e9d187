/*
 * Decides whether a GBK class name can be used as a plain file name. It walks the name one GBK
 * character at a time, rejects forbidden and control bytes, and then rejects the device names.
 */
#include "roster/class_name.h"

#include "text/gbk.h"

namespace qv::roster {
namespace {

bool IsForbiddenChar(char c) {
  constexpr std::string_view kForbidden = "\\/:*?<>|\"";
  const auto code = static_cast<unsigned char>(c);
  return (code >= 1 && code <= 31) || kForbidden.find(c) != std::string_view::npos;
}

bool IsDeviceName(std::string_view name) {
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (text::EqualsIgnoringAsciiCase(name, device)) return true;
  }
  // Example: "com3" and "LPT9" are device names; "COM0" and "COM10" are not.
  return name.size() == 4 &&
         (text::StartsWithIgnoringAsciiCase(name, "COM") ||
          text::StartsWithIgnoringAsciiCase(name, "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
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
