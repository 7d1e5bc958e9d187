#include "platform/ini_syntax.h"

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

}  // namespace

Line LineAt(std::string_view content, std::size_t pos) noexcept {
  // CR and LF never occur inside a double-byte character.
  std::size_t end = content.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) return {pos, content.size(), content.size()};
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
      return {LineKind::kSection, TrimBlanks(rest.substr(1, close - 1)), {}};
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
  return {LineKind::kKey, TrimBlanks(rest.substr(0, equals)), value};
}

}  // namespace qv::platform::ini
