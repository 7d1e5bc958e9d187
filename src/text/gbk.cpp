/*
 * Scans GBK text one character at a time with CharLength, so the trail byte of a double-byte
 * character is never compared as if it were ASCII.
 */
#include "text/gbk.h"

namespace qv::text {

std::size_t FindLastSingleByte(std::string_view text, char ch) noexcept {
  std::size_t found = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
    if (!IsLeadByte(text[pos]) && text[pos] == ch) found = pos;
  }
  return found;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t pos = 0; pos < a.size();) {
    // Only `a` decides where characters start. `b` must then match both bytes exactly, even when
    // its own split there differs.
    if (CharLength(a, pos) == 2) {
      if (a[pos] != b[pos] || a[pos + 1] != b[pos + 1]) return false;
      pos += 2;
    } else {
      if (AsciiLower(a[pos]) != AsciiLower(b[pos])) return false;
      ++pos;
    }
  }
  return true;
}

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) noexcept {
  return text.size() >= prefix.size() &&
         EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace qv::text
