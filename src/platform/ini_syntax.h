#pragma once
// The line syntax of INI files, shared by the INI reader and writer so that a
// writer never puts a line where the reader would look for something else.

#include <cstddef>
#include <string_view>

namespace qv::platform::ini {

// One line of the content: [begin, end) is its text, `next` where the line
// after it begins (past CR LF, LF or CR; the content's size on the last line).
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

// The line that starts at `pos` (pos < content.size()).
Line LineAt(std::string_view content, std::size_t pos) noexcept;

enum class LineKind { kOther, kComment, kSection, kKey };

// What a line holds. For a section header `name` is the section's name; for a
// key line `name` is the key and `value` the value as the reader gives it
// (blanks and one matching pair of outer quotes removed). Names and values
// end at a NUL byte, as every text of the program does: blanks and quotes
// are taken off the whole line's part first, then the text is cut;
// `valueCut` says that a NUL cut the value.
struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;
  std::string_view value;
  bool valueCut = false;
};

ParsedLine ParseLine(std::string_view line) noexcept;

// Walks the lines of a content from the first, parsing each one.
class LineCursor {
 public:
  explicit LineCursor(std::string_view content) noexcept : content_(content) {}

  // Moves to the next line; false past the last one.
  bool Next() noexcept {
    if (pos_ >= content_.size()) return false;
    line_ = LineAt(content_, pos_);
    pos_ = line_.next;
    parsed_ = ParseLine(content_.substr(line_.begin, line_.end - line_.begin));
    return true;
  }
  const Line& line() const noexcept { return line_; }
  const ParsedLine& parsed() const noexcept { return parsed_; }

 private:
  std::string_view content_;
  std::size_t pos_ = 0;
  Line line_;
  ParsedLine parsed_;
};

// Space, TAB and VT: the blanks that surround names and values.
constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\v'; }

}  // namespace qv::platform::ini
