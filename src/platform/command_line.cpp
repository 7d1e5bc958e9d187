/*
 * Scanner walks a GBK command line with one shared position. SplitCommandLine calls NextArgument
 * to skip blanks, ProgramName once for the first word and Argument for each later word. Each
 * reader stops at a blank outside quotes. ProgramCommandLine does the reverse for a lone program
 * name.
 */
#include "platform/command_line.h"

#include "text/gbk.h"

namespace qv::platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class Scanner {
 public:
  explicit Scanner(std::string_view line) : line_(line) {}

  // Skips blanks; false at the end of the line.
  bool NextArgument() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    return pos_ < line_.size();
  }

  std::string ProgramName() {
    std::string name;
    bool quoted = false;
    while (pos_ < line_.size() && (quoted || !IsBlank(line_[pos_]))) {
      const std::size_t length = text::CharLength(line_, pos_);
      // In the name a quote only toggles grouping and is dropped; backslashes get no special
      // treatment.
      if (length == 1 && line_[pos_] == '"') {
        quoted = !quoted;
      } else {
        name.append(line_, pos_, length);
      }
      pos_ += length;
    }
    return name;
  }

  std::string Argument() {
    std::string argument;
    bool quoted = false;
    while (pos_ < line_.size() && (quoted || !IsBlank(line_[pos_]))) {
      const std::size_t length = text::CharLength(line_, pos_);
      // CharLength keeps a backslash that is the second byte of a GBK character out of this
      // branch.
      if (length == 1 && line_[pos_] == '\\') {
        AppendBackslashes(argument);
      } else if (length == 1 && line_[pos_] == '"') {
        quoted = !quoted;
        ++pos_;
      } else {
        argument.append(line_, pos_, length);
        pos_ += length;
      }
    }
    return argument;
  }

 private:
  // A run of backslashes, and the quote after it when it escapes one.
  void AppendBackslashes(std::string& argument) {
    std::size_t run = 0;
    while (pos_ + run < line_.size() && line_[pos_ + run] == '\\') ++run;
    const bool beforeQuote = pos_ + run < line_.size() && line_[pos_ + run] == '"';
    // A run of 3 before a quote gives one backslash and a literal quote. A run of 2 gives one
    // backslash, and the quote then toggles grouping on the next pass. A run of 2 elsewhere stays
    // two backslashes.
    argument.append(beforeQuote ? run / 2 : run, '\\');
    pos_ += run;
    // An even run leaves the quote to the caller's loop, which toggles grouping.
    if (beforeQuote && run % 2 == 1) {
      argument += '"';
      ++pos_;
    }
  }

  std::string_view line_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view gbkCommandLine) {
  std::vector<std::string> arguments;
  Scanner scanner(gbkCommandLine);
  // An empty or all-blank line gives no arguments at all, not even a program name.
  if (!scanner.NextArgument()) return arguments;
  arguments.push_back(scanner.ProgramName());
  while (scanner.NextArgument()) arguments.push_back(scanner.Argument());
  return arguments;
}

std::optional<std::string> ProgramCommandLine(std::string_view gbkProgram) {
  // A double quote is never the second byte of a GBK character.
  if (gbkProgram.find('"') != std::string_view::npos) return std::nullopt;
  std::string quoted;
  quoted.reserve(gbkProgram.size() + 2);
  quoted += '"';
  quoted += gbkProgram;
  quoted += '"';
  return quoted;
}

}  // namespace qv::platform
