#pragma once
// UTF-16LE file bytes for tests, written from the compiler's own u"" code
// units rather than through the program's conversions. A hex escape gives a
// lone surrogate; a letter after it needs a literal of its own, since a hex
// escape runs on: u"\xD800" u"b".

#include <string>
#include <string_view>

namespace qv::test {

inline std::string Utf16Le(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The byte-order mark with which a Unicode INI file begins.
inline const std::string kUtf16LeMark = "\xFF\xFE";

}  // namespace qv::test
