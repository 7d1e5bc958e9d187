/*
 * Runs a script by reading one line at a time from a saved byte offset, then parsing it, echoing
 * it and running it. The offset and the echo state are the only things carried from one line to
 * the next.
 */
#include "batch/interpreter.h"

#include <optional>
#include <string>
#include <system_error>

#include "batch/batch_line.h"
#include "batch/commands.h"
#include "batch/console.h"
#include "batch/script_reader.h"
#include "platform/native_path.h"

namespace qv::batch {
namespace {

std::string Prompt() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  const std::optional<std::string> gbkFolder = platform::FromNativePath(folder);
  // When the folder cannot be given as GBK, the prompt is ">" alone.
  return gbkFolder.value_or("") + ">";
}

}  // namespace

int RunScript(const std::filesystem::path& script) {
  std::error_code error;
  const std::filesystem::path scriptPath = std::filesystem::absolute(script, error);
  InterpreterState state;
  std::uintmax_t offset = 0;
  for (;;) {
    const std::optional<ScriptLine> next = ReadLineAt(scriptPath, offset);
    if (!next) {
      PrintError("The batch file cannot be found.");
      return 1;
    }
    if (next->atEnd) return 0;
    offset = next->nextOffset;

    const BatchLine line = ParseLine(next->text);
    // Blank lines are skipped without echo, but a line that holds only an operator is still echoed
    // and reported.
    if (line.command.empty() && line.unsupportedOperator.empty()) continue;
    if (state.echoOn && !line.echoHidden) PrintLine(Prompt() + line.echoText);
    if (!line.unsupportedOperator.empty()) {
      PrintError("The operator " + line.unsupportedOperator +
                 " is not supported; the line is skipped.");
      continue;
    }
    DiscardOutput(line.outputToNul);
    RunCommand(line, state);
    // Discarding is reset after each command, so the next line's echo and errors are shown.
    DiscardOutput(false);
  }
}

}  // namespace qv::batch
