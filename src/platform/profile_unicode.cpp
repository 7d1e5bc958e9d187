#include "platform/profile_unicode.h"

#include "text/encoding.h"

namespace qv::platform::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xFF\xFE";

// Windows hands a character that the code page lacks (or a broken surrogate)
// to the ANSI caller as the code page's default character, "?". A read cannot
// refuse, and "?" keeps the rest of a value; it is never written back, since
// such a file refuses every edit, and it is no plain file name, so a class
// named with it opens no file.
constexpr char kDefaultCharacter = '?';

}  // namespace

std::string UnicodeTextForReading(std::string_view fileBytes) {
  return text::Utf16LeToGbkSubstituting(fileBytes.substr(kByteOrderMark.size()),
                                        kDefaultCharacter);
}

std::optional<std::string> UnicodeTextForEditing(std::string_view fileBytes) {
  const std::string_view utf16 = fileBytes.substr(kByteOrderMark.size());
  std::optional<std::string> gbk = text::Utf16LeToGbk(utf16);
  // Only a text that turns back into these very bytes can be edited without
  // touching the lines around the one written.
  if (!gbk || text::GbkToUtf16Le(*gbk) != utf16) return std::nullopt;
  return gbk;
}

std::optional<std::string> UnicodeFileBytes(std::string_view gbkText) {
  const std::optional<std::string> utf16 = text::GbkToUtf16Le(gbkText);
  if (!utf16) return std::nullopt;
  std::string bytes;
  bytes.reserve(kByteOrderMark.size() + utf16->size());
  bytes += kByteOrderMark;
  bytes += *utf16;
  return bytes;
}

}  // namespace qv::platform::ini
