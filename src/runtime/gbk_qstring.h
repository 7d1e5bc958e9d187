#pragma once
// The edge between the program's GBK texts and the QStrings that widgets hold.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace qv::runtime {

// GBK bytes for display. Bytes that are no valid GBK (a file written by hand)
// show as the replacement character; a one-byte character is never lost.
QString GbkToQString(std::string_view gbk);

// The GBK bytes of `text`; nullopt when it holds a character that GBK cannot
// represent, so the caller can refuse it instead of storing "?".
std::optional<std::string> QStringToGbk(const QString& text);

// A UTF-8 text of the sources (names, layout contents).
QString Utf8ToQString(std::string_view utf8);

// A message for platform::RuntimeFailure, which takes GBK; written in UTF-8.
std::string FailureMessage(std::string_view utf8);

// Windows line breaks (CR LF) and the "\n" that Qt's text widgets use.
QString WithLineFeeds(QString text);
QString WithCrLf(QString text);

}  // namespace qv::runtime
