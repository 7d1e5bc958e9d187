#include "batch/batch_line.h"

#include "text/gbk.h"

namespace qv::batch {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  return pos;
}

// The words of the text; a double quote never takes part of a GBK character,
// so the bytes can be scanned one by one.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = SkipBlanks(text, 0);
  while (pos < text.size()) {
    std::string word;
    bool quoted = false;
    while (pos < text.size() && (quoted || !IsBlank(text[pos]))) {
      if (text[pos] == '"') quoted = !quoted;
      word += text[pos++];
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
  if (start < gbkLine.size() && gbkLine[start] == '@') {
    line.echoHidden = true;
    start = SkipBlanks(gbkLine, start + 1);
  }
  line.echoText = std::string(gbkLine.substr(start));

  std::vector<std::string> words = Words(line.echoText);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (IsWord(words[i], ">nul")) {
      line.outputToNul = true;
    } else if (words[i] == ">" && i + 1 < words.size() && IsWord(words[i + 1], "nul")) {
      line.outputToNul = true;
      ++i;
    } else if (line.command.empty()) {
      line.command = std::move(words[i]);
    } else {
      line.arguments.push_back(std::move(words[i]));
    }
  }
  return line;
}

std::string Unquoted(std::string_view word) {
  std::string result;
  for (const char c : word) {
    if (c != '"') result += c;
  }
  return result;
}

bool IsWord(std::string_view word, std::string_view lowerCaseName) {
  return text::EqualsIgnoringAsciiCase(word, lowerCaseName);
}

}  // namespace qv::batch
