#pragma once
// The text operations that the handlers use on GBK texts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::text {

// Decimal text of a signed 32-bit value, as "%d" writes it.
std::string NumberToText(std::int32_t value);

// A copy of `text` in which the occurrences of `find`, sought from left to
// right from `start` (counted from 1; 0 counts as 1) without overlapping, are
// replaced by `replacement`, at most `count` times (all when no count is
// given). Matches are compared byte for byte and begin only where a character
// of the whole text begins, also when `start` falls on a second byte. An
// empty text or an empty `find` gives the text unchanged.
std::string ReplaceText(std::string_view text, std::string_view find,
                        std::string_view replacement, std::size_t start = 1,
                        std::optional<std::size_t> count = std::nullopt);

// A copy without the blanks at both ends: ASCII spaces (0x20) and ideographic
// spaces (A1 A1). No other character is trimmed.
std::string TrimBlanks(std::string_view text);

// Splits a stored list at the single-byte separator (the class list uses "|").
// A separator byte that is the second byte of a double-byte character does not
// split. Each separator ends an entry (an empty entry where nothing stands
// before it); the bytes after the last separator make one more entry only when
// there is at least one. The empty text gives the empty list.
std::vector<std::string> SplitAtSeparator(std::string_view value, char separator);

}  // namespace qv::text
