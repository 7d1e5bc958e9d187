#pragma once
// UTF-16 file bytes for tests, written from the compiler's own u"" code
// units rather than through the program's conversions. A hex escape gives a
// lone surrogate; a letter after it needs a literal of its own, since a hex
// escape runs on: u"\xD800" u"b".

#include <string>
#include <string_view>

namespace qv::test {

inline std::string Utf16(std::u16string_view units, bool bigEndian) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

inline std::string Utf16Le(std::u16string_view units) { return Utf16(units, false); }
inline std::string Utf16Be(std::u16string_view units) { return Utf16(units, true); }

// The byte-order mark with which a Unicode INI file begins.
inline const std::string kUtf16LeMark = "\xFF\xFE";

}  // namespace qv::test
