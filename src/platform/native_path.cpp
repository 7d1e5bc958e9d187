#include "platform/native_path.h"

#include <algorithm>
#include <utility>

#include "text/encoding.h"

namespace qv::platform {

std::optional<std::filesystem::path> ToNativePath(std::string_view gbkPath) {
  // The operating system would end the path at a NUL and open another file.
  if (gbkPath.find('\0') != std::string_view::npos) return std::nullopt;
  // Decode first: in GBK the byte 0x5C can be the second byte of a character,
  // in UTF-8 it is always the backslash itself.
  std::optional<std::string> utf8 = text::GbkToUtf8(gbkPath);
  if (!utf8) return std::nullopt;
  std::replace(utf8->begin(), utf8->end(), '\\', '/');
  return std::filesystem::path(std::move(*utf8));
}

std::optional<std::string> FromNativePath(const std::filesystem::path& native) {
  std::string utf8 = native.native();
  // A backslash in a native name would read back as a separator.
  if (utf8.find('\\') != std::string::npos) return std::nullopt;
  std::replace(utf8.begin(), utf8.end(), '/', '\\');
  return text::Utf8ToGbk(utf8);
}

}  // namespace qv::platform
