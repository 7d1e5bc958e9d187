#include "platform/profile.h"

#include <string.h>

#include <cstring>

#include <optional>

#include "platform/files.h"
#include "platform/ini_syntax.h"
#include "platform/profile_unicode.h"
#include "text/gbk.h"

namespace qv::platform {
namespace {

// The value inside `content` itself, found in one pass over the lines; only the
// first copy of a section is searched and the first matching key wins.
// The part of the content between a section's header line and the next
// header (or the end).
struct SectionBody {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// True when only blanks stand between the start of its line and `pos`.
bool BeginsItsLine(std::string_view content, std::size_t pos) noexcept {
  while (pos > 0 && ini::IsBlank(content[pos - 1])) --pos;
  return pos == 0 || content[pos - 1] == '\n' || content[pos - 1] == '\r';
}

// Positions of `needle` in content[from, to), in order; memmem skips ahead far
// faster than a walk over the lines.
std::size_t FindBytes(std::string_view content, std::size_t from, std::size_t to,
                      std::string_view needle) noexcept {
  const void* found =
      needle.size() == 1
          ? std::memchr(content.data() + from, needle.front(), to - from)
          : memmem(content.data() + from, to - from, needle.data(), needle.size());
  return found == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char*>(found) -
                                                     content.data());
}

// Headers are the lines that begin with "[" and parse as one; only the first
// copy of a section counts.
std::optional<SectionBody> FindSection(std::string_view content, std::string_view section) {
  std::optional<SectionBody> body;
  for (std::size_t pos = 0;
       (pos = FindBytes(content, pos, content.size(), "[")) != std::string_view::npos;) {
    if (!BeginsItsLine(content, pos)) {
      ++pos;
      continue;
    }
    const ini::Line line = ini::LineAt(content, pos);
    const ini::ParsedLine parsed =
        ini::ParseLine(content.substr(line.begin, line.end - line.begin));
    if (parsed.kind == ini::LineKind::kSection) {
      if (body) {
        body->end = pos;
        return body;
      }
      if (text::EqualsIgnoringAsciiCase(parsed.name, section)) {
        body = SectionBody{line.next, content.size()};
      }
    }
    pos = line.next;
  }
  return body;
}

// The key line whose key is `key`, at `pos` where the key's bytes were found.
std::optional<ini::ParsedLine> KeyLineAt(std::string_view content, std::size_t pos,
                                         std::string_view key) {
  if (!BeginsItsLine(content, pos)) return std::nullopt;
  const ini::Line line = ini::LineAt(content, pos);
  const ini::ParsedLine parsed = ini::ParseLine(content.substr(line.begin, line.end - line.begin));
  if (parsed.kind != ini::LineKind::kKey ||
      !text::EqualsIgnoringAsciiCase(parsed.name, key)) {
    return std::nullopt;
  }
  return parsed;
}

bool HasAsciiLetter(std::string_view text) noexcept {
  for (std::size_t pos = 0; pos < text.size(); pos += text::CharLength(text, pos)) {
    const char c = text::AsciiLower(text[pos]);
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

// The first key line of the section; a line of no kind when there is none. A
// key without ASCII letters is found by searching its bytes (the draw looks
// up one number of a roster every tick); one whose letters may be written in
// either case is looked for line by line.
ini::ParsedLine FindKey(std::string_view content, SectionBody body, std::string_view key) {
  if (!key.empty() && !HasAsciiLetter(key)) {
    for (std::size_t pos = body.begin;
         (pos = FindBytes(content, pos, body.end, key)) != std::string_view::npos; ++pos) {
      if (const auto keyLine = KeyLineAt(content, pos, key)) return *keyLine;
    }
    return {};
  }
  for (std::size_t pos = body.begin; pos < body.end;) {
    const std::size_t first = pos;
    pos = ini::LineAt(content, pos).next;
    std::size_t start = first;
    while (start < body.end && ini::IsBlank(content[start])) ++start;
    if (start == body.end) break;
    if (const auto keyLine = KeyLineAt(content, start, key)) return *keyLine;
  }
  return {};
}

ini::ParsedLine FindKeyLine(std::string_view content, std::string_view section,
                            std::string_view key) {
  const std::optional<SectionBody> body = FindSection(content, section);
  return body ? FindKey(content, *body, key) : ini::ParsedLine{};
}

// The longest start of `value` that fits the read buffer without splitting a
// double-byte character.
std::string_view CutToBuffer(std::string_view value) {
  constexpr std::size_t kLimit = kProfileBufferSize - 1;
  if (value.size() <= kLimit) return value;
  std::size_t cut = 0;
  while (cut < value.size()) {
    const std::size_t next = cut + text::CharLength(value, cut);
    if (next > kLimit) break;
    cut = next;
  }
  return value.substr(0, cut);
}

// The file's text as the INI rules read it; a Unicode file is converted, a
// GBK one is used as it is.
std::optional<std::string> ReadIniText(std::string_view gbkPath) {
  std::optional<std::string> content = ReadWholeFile(gbkPath);
  if (!content) return content;
  if (const std::optional<ini::UnicodeFormat> format = ini::UnicodeFormatOf(*content)) {
    *content = ini::UnicodeTextForReading(*content, *format);
  }
  return content;
}

}  // namespace

std::string FindIniValue(std::string_view content, std::string_view section,
                         std::string_view key) {
  return std::string(FindKeyLine(content, section, key).value);
}

std::string ReadIniValue(std::string_view gbkPath, std::string_view section,
                         std::string_view key) {
  const std::optional<std::string> content = ReadIniText(gbkPath);
  if (!content) return {};
  return std::string(CutToBuffer(FindKeyLine(*content, section, key).value));
}

std::optional<std::string> ReadWholeIniValue(std::string_view gbkPath,
                                             std::string_view section, std::string_view key) {
  const std::optional<std::string> content = ReadIniText(gbkPath);
  if (!content) return std::string();
  const ini::ParsedLine keyLine = FindKeyLine(*content, section, key);
  if (keyLine.valueCut) return std::nullopt;
  return std::string(keyLine.value);
}

}  // namespace qv::platform
