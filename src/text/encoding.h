#pragma once
// Conversion between GBK texts and UTF-8, used only at the edges: the GUI and
// native file names; and between GBK and UTF-16LE, for INI files saved as
// Unicode. Text that the other side cannot represent is reported, never
// replaced by "?", except by the one conversion that says so.

#include <optional>
#include <string>
#include <string_view>

namespace qv::text {

// GBK bytes to UTF-8; nullopt when the bytes are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK bytes; nullopt when the text is not valid UTF-8 or holds a
// character that GBK cannot represent.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// UTF-16LE bytes (without a byte-order mark) to GBK; nullopt when a character
// has no GBK counterpart, a surrogate is unpaired or the byte count is odd.
std::optional<std::string> Utf16LeToGbk(std::string_view utf16le);

// As Utf16LeToGbk, but every character that does not convert (and an unpaired
// surrogate, and an odd last byte) becomes the single byte `substitute`.
std::string Utf16LeToGbkSubstituting(std::string_view utf16le, char substitute);

// GBK bytes to UTF-16LE (without a byte-order mark); nullopt when the bytes
// are not valid GBK.
std::optional<std::string> GbkToUtf16Le(std::string_view gbk);

// The program's own fixed texts are written in the sources as UTF-8 literals;
// this gives their GBK bytes. A literal that GBK cannot hold is a programming
// error and aborts.
std::string Gbk(std::string_view utf8Literal);

}  // namespace qv::text
