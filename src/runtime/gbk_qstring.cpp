#include "runtime/gbk_qstring.h"

#include "text/encoding.h"
#include "text/gbk.h"

namespace qv::runtime {

QString GbkToQString(std::string_view gbk) {
  if (std::optional<std::string> utf8 = text::GbkToUtf8(gbk)) return Utf8ToQString(*utf8);

  // Character by character, so one bad pair does not spoil the rest.
  QString shown;
  for (std::size_t pos = 0; pos < gbk.size();) {
    const std::size_t length = text::CharLength(gbk, pos);
    if (std::optional<std::string> utf8 = text::GbkToUtf8(gbk.substr(pos, length))) {
      shown += Utf8ToQString(*utf8);
      pos += length;
    } else {
      // Only the bad byte is replaced; the next one may begin a good character.
      shown += QChar::ReplacementCharacter;
      ++pos;
    }
  }
  return shown;
}

std::optional<std::string> QStringToGbk(const QString& text) {
  return text::Utf8ToGbk(text.toStdString());
}

QString Utf8ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FailureMessage(std::string_view utf8) {
  return text::Utf8ToGbk(utf8).value_or(std::string(utf8));
}

QString WithLineFeeds(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString WithCrLf(QString text) {
  return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace qv::runtime
