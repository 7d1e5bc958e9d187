// The INI writer: WithIniValue edits the content in memory, WriteIniValue
// replaces the file with it.

#include "platform/profile.h"

#include <sys/stat.h>

#include <optional>

#include "platform/files.h"
#include "platform/ini_syntax.h"
#include "platform/profile_unicode.h"
#include "text/gbk.h"
#include "platform/native_path.h"

namespace qv::platform {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A CR or LF would end the line early, and a NUL ends the text that a read
// gives.
bool HoldsLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The reader trims blanks and strips one outer pair of quotes; a value it would
// change is wrapped in double quotes, which the reader takes off again.
bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  if (ini::IsBlank(value.front()) || ini::IsBlank(value.back())) return true;
  return value.size() >= 2 && value.front() == value.back() &&
         (value.front() == '"' || value.front() == '\'');
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  if (NeedsQuotes(value)) {
    line += '"';
    line += value;
    line += '"';
  } else {
    line += value;
  }
  line += kLineEnd;
  return line;
}

// Where the first copy of a section lies and what it holds for one key.
struct SectionPlaces {
  bool found = false;
  ini::Line lastRow;  // the header, or the section's last key line
  std::optional<ini::Line> keyLine;
  std::string_view keyName;  // the file's spelling of the key
};

SectionPlaces LocateSection(std::string_view content, std::string_view section,
                            std::string_view key) {
  SectionPlaces places;
  for (ini::LineCursor lines(content); lines.Next();) {
    const ini::ParsedLine& parsed = lines.parsed();
    if (parsed.kind == ini::LineKind::kSection) {
      if (places.found) break;
      if (text::EqualsIgnoringAsciiCase(parsed.name, section)) {
        places.found = true;
        places.lastRow = lines.line();
      }
    } else if (places.found && parsed.kind == ini::LineKind::kKey) {
      places.lastRow = lines.line();
      if (!places.keyLine && text::EqualsIgnoringAsciiCase(parsed.name, key)) {
        places.keyLine = lines.line();
        places.keyName = parsed.name;
      }
    }
  }
  return places;
}

bool EndsWithLineBreak(std::string_view content) {
  return !content.empty() && (content.back() == '\r' || content.back() == '\n');
}

bool EntryExists(std::string_view gbkPath) {
  const std::optional<std::filesystem::path> native = ToNativePath(gbkPath);
  struct stat info {};
  return native && !native->empty() && lstat(native->c_str(), &info) == 0;
}

}  // namespace

bool CanStoreIniValue(std::string_view section, std::string_view key,
                      std::string_view value) {
  if (HoldsLineBreakOrNul(section) || HoldsLineBreakOrNul(key) || HoldsLineBreakOrNul(value)) {
    return false;
  }
  // The texts must come back from the very lines the writer makes of them.
  // Appended piece by piece: "[" + std::string(...) makes GCC 12 at -O3 warn
  // of an overlapping copy that cannot happen (-Wrestrict).
  std::string header = "[";
  header += section;
  header += ']';
  const ini::ParsedLine readHeader = ini::ParseLine(header);
  if (readHeader.kind != ini::LineKind::kSection || readHeader.name != section) {
    return false;
  }
  const std::string row = KeyLine(key, value);
  const ini::ParsedLine readRow =
      ini::ParseLine(std::string_view(row).substr(0, row.size() - kLineEnd.size()));
  return readRow.kind == ini::LineKind::kKey && readRow.name == key && readRow.value == value;
}

std::string WithIniValue(std::string_view content, std::string_view section,
                         std::string_view key, std::string_view value) {
  const SectionPlaces places = LocateSection(content, section, key);
  std::string result;
  constexpr std::size_t kMarks = 16;  // brackets, "=", quotes and line ends
  result.reserve(content.size() + section.size() + key.size() + value.size() + kMarks);
  if (!places.found) {
    result += content;
    if (!content.empty() && !EndsWithLineBreak(content)) result += kLineEnd;
    result += '[';
    result += section;
    result += ']';
    result += kLineEnd;
    result += KeyLine(key, value);
  } else if (places.keyLine) {
    result += content.substr(0, places.keyLine->begin);
    result += KeyLine(places.keyName, value);
    result += content.substr(places.keyLine->next);
  } else {
    const ini::Line& after = places.lastRow;
    result += content.substr(0, after.next);
    if (after.next == after.end) result += kLineEnd;  // the file's last line had no end
    result += KeyLine(key, value);
    result += content.substr(after.next);
  }
  return result;
}

bool WriteIniValue(std::string_view gbkPath, std::string_view section,
                   std::string_view key, std::string_view value) {
  if (!CanStoreIniValue(section, key, value)) return false;
  std::optional<std::string> content = ReadWholeFile(gbkPath);
  if (!content) {
    // Only a missing file starts empty; one that exists but cannot be read
    // (a FIFO, a device, a file past the read bound) must not be replaced.
    if (EntryExists(gbkPath)) return false;
    content.emplace();
  }
  const std::optional<ini::UnicodeFormat> format = ini::UnicodeFormatOf(*content);
  if (!format) return WriteWholeFile(gbkPath, WithIniValue(*content, section, key, value));
  // A Unicode file stays in its encoding. One that GBK cannot carry unchanged
  // is left alone rather than losing bytes of lines this write does not touch.
  const std::optional<std::string> text = ini::UnicodeTextForEditing(*content, *format);
  if (!text) return false;
  const std::optional<std::string> bytes =
      ini::UnicodeFileBytes(WithIniValue(*text, section, key, value), *format);
  return bytes && WriteWholeFile(gbkPath, *bytes);
}

}  // namespace qv::platform
