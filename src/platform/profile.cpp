#include "platform/profile.h"

#include <optional>

#include "platform/files.h"
#include "platform/ini_syntax.h"
#include "text/gbk.h"

namespace qv::platform {
namespace {

// The value inside `content` itself, found in one pass over the lines; only the
// first copy of a section is searched and the first matching key wins.
std::string_view FindValueView(std::string_view content, std::string_view section,
                               std::string_view key) {
  bool inSection = false;
  for (ini::LineCursor lines(content); lines.Next();) {
    const ini::ParsedLine& parsed = lines.parsed();
    if (parsed.kind == ini::LineKind::kSection) {
      if (inSection) return {};
      inSection = text::EqualsIgnoringAsciiCase(parsed.name, section);
    } else if (inSection && parsed.kind == ini::LineKind::kKey &&
               text::EqualsIgnoringAsciiCase(parsed.name, key)) {
      return parsed.value;
    }
  }
  return {};
}

// The longest start of `value` that fits the read buffer without splitting a
// double-byte character.
std::string_view CutToBuffer(std::string_view value) {
  constexpr std::size_t kLimit = kProfileBufferSize - 1;
  if (value.size() <= kLimit) return value;
  std::size_t cut = 0;
  while (cut < value.size()) {
    const std::size_t next = cut + text::CharLength(value, cut);
    if (next > kLimit) break;
    cut = next;
  }
  return value.substr(0, cut);
}

}  // namespace

std::string FindIniValue(std::string_view content, std::string_view section,
                         std::string_view key) {
  return std::string(FindValueView(content, section, key));
}

std::string ReadIniValue(std::string_view gbkPath, std::string_view section,
                         std::string_view key) {
  const std::optional<std::string> content = ReadWholeFile(gbkPath);
  if (!content) return {};
  return std::string(CutToBuffer(FindValueView(*content, section, key)));
}

std::string ReadWholeIniValue(std::string_view gbkPath, std::string_view section,
                              std::string_view key) {
  const std::optional<std::string> content = ReadWholeFile(gbkPath);
  if (!content) return {};
  return FindIniValue(*content, section, key);
}

}  // namespace qv::platform
