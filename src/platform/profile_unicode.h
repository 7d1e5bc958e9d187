#pragma once
// INI files saved as Unicode. A file that begins with a byte-order mark is
// read and written in the encoding the mark names (Windows knows UTF-16LE;
// Wine also UTF-16BE and UTF-8), its names and values converted from and to
// GBK; the INI rules then work on the GBK text. Any other file is GBK bytes.

#include <optional>
#include <string>
#include <string_view>

#include "text/encoding.h"

namespace qv::platform::ini {

// A Unicode file's encoding, known by the mark it begins with.
struct UnicodeFormat {
  std::string_view mark;
  text::Unicode encoding;
};

inline constexpr UnicodeFormat kUnicodeFormats[] = {
    {"\xFF\xFE", text::Unicode::kUtf16Le},  // no GBK text: FF is no lead byte
    {"\xFE\xFF", text::Unicode::kUtf16Be},  // no GBK text: FF is no trail byte
    {"\xEF\xBB\xBF", text::Unicode::kUtf8},  // read as UTF-8 although GBK could begin so
};

// The format of a file whose bytes begin with a byte-order mark; nullopt for
// a GBK file. Every mark begins with a byte from EF up, so the GBK files of
// the draw, which begin with "[", are told apart by one comparison.
inline std::optional<UnicodeFormat> UnicodeFormatOf(std::string_view bytes) noexcept {
  if (bytes.empty() || static_cast<unsigned char>(bytes.front()) < 0xEF) return std::nullopt;
  for (const UnicodeFormat& format : kUnicodeFormats) {
    if (bytes.starts_with(format.mark)) return format;
  }
  return std::nullopt;
}

// The GBK text of a Unicode file for a read; a character that GBK lacks, or
// a byte sequence the encoding does not allow, reads as "?".
std::string UnicodeTextForReading(std::string_view fileBytes, UnicodeFormat format);

// The GBK text of a Unicode file for an edit: nullopt unless the text turns
// back into exactly the bytes of the file, so that an edit changes nothing
// but the line it writes.
std::optional<std::string> UnicodeTextForEditing(std::string_view fileBytes,
                                                 UnicodeFormat format);

// The bytes of a Unicode file holding the GBK text: the byte-order mark and
// the text in the file's encoding; nullopt when the text is not valid GBK.
std::optional<std::string> UnicodeFileBytes(std::string_view gbkText, UnicodeFormat format);

}  // namespace qv::platform::ini
