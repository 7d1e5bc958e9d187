#pragma once
// Conversion between GBK texts and UTF-8, used only at the edges: the GUI and
// native file names; and between GBK and the Unicode encodings, for INI files
// saved as Unicode. Text that the other side cannot represent is reported,
// never replaced by "?", except by the one conversion that says so.

#include <optional>
#include <string>
#include <string_view>

namespace qv::text {

// GBK bytes to UTF-8; nullopt when the bytes are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK bytes; nullopt when the text is not valid UTF-8 or holds a
// character that GBK cannot represent.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// The Unicode encodings a file may hold its text in instead of GBK.
enum class Unicode { kUtf8, kUtf16Le, kUtf16Be };

// Bytes in `encoding` (without a byte-order mark) to GBK; nullopt when a
// character has no GBK counterpart or the bytes are not valid in that
// encoding (a broken UTF-8 sequence, an unpaired surrogate, an odd byte count
// of UTF-16).
std::optional<std::string> UnicodeToGbk(Unicode encoding, std::string_view bytes);

// As UnicodeToGbk, but every character that does not convert, and every
// broken sequence (as long as it reaches before it is broken off), becomes
// the single byte `substitute`.
std::string UnicodeToGbkSubstituting(Unicode encoding, std::string_view bytes,
                                     char substitute);

// GBK bytes to `encoding` (without a byte-order mark); nullopt when the bytes
// are not valid GBK.
std::optional<std::string> GbkToUnicode(Unicode encoding, std::string_view gbk);

// The program's own fixed texts are written in the sources as UTF-8 literals;
// this gives their GBK bytes. A literal that GBK cannot hold is a programming
// error and aborts.
std::string Gbk(std::string_view utf8Literal);

}  // namespace qv::text
