#pragma once
// One line of a batch script, split into its command and arguments.

#include <string>
#include <string_view>
#include <vector>

namespace qv::batch {

struct BatchLine {
  bool echoHidden = false;             // "@" before the command
  bool outputToNul = false;            // ">nul" on the line
  std::string echoText;                // the line as echoed: after "@" and blanks
  std::string command;                 // the first word; empty for a blank line
  std::vector<std::string> arguments;  // double quotes kept
  // The first of & | < > outside double quotes that is no ">nul": the line
  // chains, pipes or redirects in a way not understood, and must not run.
  std::string unsupportedOperator;
};

// Words are separated by blanks (space, TAB) outside double quotes. Leading
// blanks and an "@" are not part of the command. ">nul" (or "> nul", any
// letter case) sends the command's standard output to nul and is no
// argument; it is the only redirection understood. Any other & | < or >
// outside double quotes sets unsupportedOperator.
BatchLine ParseLine(std::string_view gbkLine);

// A word without its double quotes.
std::string Unquoted(std::string_view word);

// ASCII letters compared without regard to case.
bool IsWord(std::string_view word, std::string_view lowerCaseName);

}  // namespace qv::batch
