#pragma once
// The bytes of INI files saved as Unicode, one form per byte-order mark,
// written from the compiler's own u"" code units rather than through the
// program's conversions.

#include <string>
#include <string_view>

#include "support/utf16.h"

namespace qv::test {

// UTF-8 of the text. A lone surrogate gives the three bytes its code would,
// which are no valid UTF-8.
inline std::string Utf8(std::u16string_view units) {
  std::string bytes;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | c >> 6);
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | c >> 12);
      bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | c >> 18);
      bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

inline const std::string kUtf16BeMark = "\xFE\xFF";
inline const std::string kUtf8Mark = "\xEF\xBB\xBF";

// A Unicode file's form: its byte-order mark and how it spells a text.
struct UnicodeForm {
  const char* name;
  std::string mark;
  std::string (*spell)(std::u16string_view units);

  // The text alone, for the pieces after the first.
  std::string Text(std::u16string_view units) const { return spell(units); }
  // The whole file: the mark, then the text.
  std::string File(std::u16string_view units) const { return mark + spell(units); }
};

inline const UnicodeForm kUnicodeForms[] = {
    {"UTF-16LE", kUtf16LeMark, &Utf16Le},
    {"UTF-16BE", kUtf16BeMark, &Utf16Be},
    {"UTF-8 with its mark", kUtf8Mark, &Utf8},
};

}  // namespace qv::test
