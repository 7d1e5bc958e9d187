#pragma once
// Conversion between GBK texts and UTF-8, used only at the edges: the GUI and
// native file names. Text that the other side cannot represent is reported,
// never replaced by "?".

#include <optional>
#include <string>
#include <string_view>

namespace qv::text {

// GBK bytes to UTF-8; nullopt when the bytes are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK bytes; nullopt when the text is not valid UTF-8 or holds a
// character that GBK cannot represent.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// The program's own fixed texts are written in the sources as UTF-8 literals;
// this gives their GBK bytes. A literal that GBK cannot hold is a programming
// error and aborts.
std::string Gbk(std::string_view utf8Literal);

}  // namespace qv::text
