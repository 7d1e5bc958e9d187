/*
 * Text helpers over GBK bytes. The main loops step by CharLength from position 0, so they test
 * separators, blanks and match starts only where a character begins, never at a second byte.
 */
#include "text/text_ops.h"

#include <charconv>
#include <limits>

#include "text/gbk.h"

namespace qv::text {

std::string NumberToText(std::int32_t value) {
  // digits10 is 9, so the buffer is 12 bytes; "-2147483648" needs 11, and to_chars writes no
  // terminator, so the string ends at result.ptr.
  char digits[std::numeric_limits<std::int32_t>::digits10 + 3];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

std::string ReplaceText(std::string_view text, std::string_view find,
                        std::string_view replacement, std::size_t start,
                        std::optional<std::size_t> count) {
  if (text.empty() || find.empty()) return std::string(text);
  // A start of 3 gives from 2: positions 0 and 1 are copied but never matched.
  const std::size_t from = start > 0 ? start - 1 : 0;
  std::size_t left = count.value_or(std::numeric_limits<std::size_t>::max());

  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;  // text[0, copied) is already in result
  // Character boundaries are those of the whole text, so a match that ends
  // inside a character does not shift them.
  for (std::size_t pos = 0; pos < text.size() && left > 0; pos += CharLength(text, pos)) {
    // pos < copied skips starts inside the last replacement, so "aaaa" with find "aa" and
    // replacement "b" matches at 0 and 2 and gives "bb".
    if (pos < from || pos < copied || text.substr(pos, find.size()) != find) continue;
    result.append(text, copied, pos - copied);
    result.append(replacement);
    copied = pos + find.size();
    --left;
  }
  if (copied < text.size()) result.append(text, copied);
  return result;
}

std::string TrimBlanks(std::string_view text) {
  auto blankLength = [text](std::size_t pos) -> std::size_t {
    if (text[pos] == ' ') return 1;
    return IsIdeographicSpaceAt(text, pos) ? 2 : 0;
  };
  std::size_t begin = 0;
  while (begin < text.size() && blankLength(begin) > 0) begin += blankLength(begin);
  // Walk forwards to the end: only a forward walk knows where characters begin.
  std::size_t end = begin;
  for (std::size_t pos = begin; pos < text.size(); pos += CharLength(text, pos)) {
    // end moves only past non-blank characters, so trailing blanks stay out; if none follow begin,
    // end stays at begin and the result is empty.
    if (blankLength(pos) == 0) end = pos + CharLength(text, pos);
  }
  return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> SplitAtSeparator(std::string_view value, char separator) {
  std::vector<std::string> entries;
  std::size_t entryStart = 0;
  for (std::size_t pos = 0; pos < value.size(); pos += CharLength(value, pos)) {
    // With '|' as separator, "a||b" gives "a", "" and "b", while "a|" gives only "a", because
    // nothing follows the final separator.
    if (!IsLeadByte(value[pos]) && value[pos] == separator) {
      entries.emplace_back(value.substr(entryStart, pos - entryStart));
      entryStart = pos + 1;
    }
  }
  if (entryStart < value.size()) entries.emplace_back(value.substr(entryStart));
  return entries;
}

}  // namespace qv::text
