#pragma once
// INI files saved as Unicode. Windows reads and writes a file that begins with
// the UTF-16LE byte-order mark as UTF-16LE, converting names and values to and
// from the code page; the INI rules then work on the GBK text.

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform::ini {

// The file's bytes begin with FF FE. No GBK text does: FF is never a lead byte.
inline bool IsUnicodeFile(std::string_view bytes) noexcept {
  return bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
}

// The GBK text of a Unicode file for a read; a character that GBK lacks reads
// as "?".
std::string UnicodeTextForReading(std::string_view fileBytes);

// The GBK text of a Unicode file for an edit: nullopt unless the text turns
// back into exactly the bytes of the file, so that an edit changes nothing
// but the line it writes.
std::optional<std::string> UnicodeTextForEditing(std::string_view fileBytes);

// The bytes of a Unicode file holding the GBK text: the byte-order mark and
// the text in UTF-16LE; nullopt when the text is not valid GBK.
std::optional<std::string> UnicodeFileBytes(std::string_view gbkText);

}  // namespace qv::platform::ini
