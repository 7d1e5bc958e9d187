/*
 * Splits one GBK batch line into its "@" flag, echoed text, command, arguments, ">nul" flag and
 * first unsupported operator. Words walks the text character by character, counting double quotes
 * so that blanks inside them stay in the word, and notes each word's first operator outside
 * quotes. ParseLine then sorts the words in order. RunCommand reads the result, and the commands
 * use Unquoted and IsWord on the arguments.
 */
#include "batch/batch_line.h"

#include "text/gbk.h"

namespace qv::batch {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  return pos;
}

bool IsOperator(char c) { return c == '&' || c == '|' || c == '<' || c == '>'; }

struct Word {
  std::string text;
  // Only the first unquoted operator of a word is kept, so "a>b|c" records '>'.
  char firstOperator = '\0';  // outside double quotes; '\0' for none
};

// The words of the text. A double quote, "&", "<" and ">" are never part of a
// GBK character, but "|" may be its second byte: characters are stepped over
// whole.
std::vector<Word> Words(std::string_view text) {
  std::vector<Word> words;
  std::size_t pos = SkipBlanks(text, 0);
  while (pos < text.size()) {
    Word word;
    bool quoted = false;
    while (pos < text.size() && (quoted || !IsBlank(text[pos]))) {
      const std::size_t length = text::CharLength(text, pos);
      // Only a one-byte character can toggle quoting; a quote inside a two-byte character is never
      // tested.
      if (length == 1 && text[pos] == '"') quoted = !quoted;
      if (length == 1 && !quoted && IsOperator(text[pos]) && word.firstOperator == '\0') {
        word.firstOperator = text[pos];
      }
      word.text.append(text, pos, length);
      pos += length;
    }
    words.push_back(std::move(word));
    pos = SkipBlanks(text, pos);
  }
  return words;
}

}  // namespace

BatchLine ParseLine(std::string_view gbkLine) {
  BatchLine line;
  std::size_t start = SkipBlanks(gbkLine, 0);
  // Only one "@" is taken; in "@@echo" the second "@" stays part of the command.
  if (start < gbkLine.size() && gbkLine[start] == '@') {
    line.echoHidden = true;
    start = SkipBlanks(gbkLine, start + 1);
  }
  line.echoText = std::string(gbkLine.substr(start));

  std::vector<Word> words = Words(line.echoText);
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string& word = words[i].text;
    // Only the whole word counts: "echo x>nul" gives the word "x>nul", which carries '>' and so
    // makes the line unsupported.
    if (IsWord(word, ">nul")) {
      line.outputToNul = true;
    } else if (word == ">" && i + 1 < words.size() && IsWord(words[i + 1].text, "nul")) {
      line.outputToNul = true;
      ++i;
    } else if (words[i].firstOperator != '\0') {
      // A word with an operator is never a command or argument; only the first such operator is
      // reported, and the line will not run.
      if (line.unsupportedOperator.empty()) line.unsupportedOperator = words[i].firstOperator;
    } else if (line.command.empty()) {
      // The first plain word is the command, even after ">nul": ">nul echo hi" runs echo with
      // "hi".
      line.command = std::move(word);
    } else {
      line.arguments.push_back(std::move(word));
    }
  }
  return line;
}

std::string Unquoted(std::string_view word) {
  std::string result;
  for (const char c : word) {
    // Removing quotes byte by byte is sound because a double quote is never a byte of a GBK
    // character.
    if (c != '"') result += c;
  }
  return result;
}

bool IsWord(std::string_view word, std::string_view lowerCaseName) {
  return text::EqualsIgnoringAsciiCase(word, lowerCaseName);
}

}  // namespace qv::batch
