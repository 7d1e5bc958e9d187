#include "platform/profile_unicode.h"

namespace qv::platform::ini {
namespace {

// Windows hands a character that the code page lacks (or a broken surrogate
// or UTF-8 sequence) to the ANSI caller as the code page's default
// character, "?". A read cannot refuse, and "?" keeps the rest of a value; it
// is never written back, since such a file refuses every edit, and it is no
// plain file name, so a class named with it opens no file.
constexpr char kDefaultCharacter = '?';

std::string_view TextAfterMark(std::string_view fileBytes, UnicodeFormat format) {
  return fileBytes.substr(format.mark.size());
}

}  // namespace

std::string UnicodeTextForReading(std::string_view fileBytes, UnicodeFormat format) {
  return text::UnicodeToGbkSubstituting(format.encoding, TextAfterMark(fileBytes, format),
                                        kDefaultCharacter);
}

std::optional<std::string> UnicodeTextForEditing(std::string_view fileBytes,
                                                 UnicodeFormat format) {
  const std::string_view unicode = TextAfterMark(fileBytes, format);
  std::optional<std::string> gbk = text::UnicodeToGbk(format.encoding, unicode);
  // Only a text that turns back into these very bytes can be edited without
  // touching the lines around the one written.
  if (!gbk || text::GbkToUnicode(format.encoding, *gbk) != unicode) return std::nullopt;
  return gbk;
}

std::optional<std::string> UnicodeFileBytes(std::string_view gbkText, UnicodeFormat format) {
  const std::optional<std::string> unicode = text::GbkToUnicode(format.encoding, gbkText);
  if (!unicode) return std::nullopt;
  std::string bytes;
  bytes.reserve(format.mark.size() + unicode->size());
  bytes += format.mark;
  bytes += *unicode;
  return bytes;
}

}  // namespace qv::platform::ini
