#include "platform/ini_syntax.h"

#include <cstring>

#include "text/gbk.h"

namespace qv::platform::ini {
namespace {

std::string_view TrimBlanks(std::string_view text) noexcept {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// "]" can be the second byte of a double-byte character, so step over those.
std::size_t FindClosingBracket(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); i += text::CharLength(text, i)) {
    if (text[i] == ']') return i;
  }
  return std::string_view::npos;
}

// Every text of the program ends at its first NUL, so a name or value read
// from a file does too.
std::string_view CutAtNul(std::string_view text) noexcept {
  return text.substr(0, text.find('\0'));
}

}  // namespace

Line LineAt(std::string_view content, std::size_t pos) noexcept {
  // CR and LF never occur inside a double-byte character. Two vectorised
  // searches: the LF, then a CR before it (a CR LF line's CR, or a lone CR).
  const char* const start = content.data() + pos;
  const std::size_t rest = content.size() - pos;
  const auto* lf = static_cast<const char*>(std::memchr(start, '\n', rest));
  const std::size_t span = lf != nullptr ? static_cast<std::size_t>(lf - start) : rest;
  const auto* cr = static_cast<const char*>(std::memchr(start, '\r', span));
  const std::size_t lineLength =
      cr != nullptr ? static_cast<std::size_t>(cr - start) : span;
  if (lineLength == rest) return {pos, content.size(), content.size()};
  const std::size_t end = pos + lineLength;
  std::size_t next = end + 1;
  if (content[end] == '\r' && next < content.size() && content[next] == '\n') ++next;
  return {pos, end, next};
}

ParsedLine ParseLine(std::string_view line) noexcept {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::string_view rest = line.substr(start);
  if (rest.empty()) return {};
  if (rest.front() == ';') return {LineKind::kComment, {}, {}};
  if (rest.front() == '[') {
    std::size_t close = FindClosingBracket(rest);
    if (close != std::string_view::npos) {
      return {LineKind::kSection, CutAtNul(TrimBlanks(rest.substr(1, close - 1))), {}};
    }
  }
  // "=" is never the second byte of a double-byte character.
  std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view value = TrimBlanks(rest.substr(equals + 1));
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    value = value.substr(1, value.size() - 2);
  }
  const std::string_view cutValue = CutAtNul(value);
  return {LineKind::kKey, CutAtNul(TrimBlanks(rest.substr(0, equals))), cutValue,
          cutValue.size() < value.size()};
}

}  // namespace qv::platform::ini
