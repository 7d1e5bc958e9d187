/*
 * RunProgram splits a GBK command line, resolves the first argument to a program file and starts
 * it detached, with the remaining arguments converted to UTF-8. FindProgram decides where a bare
 * name is looked for. IsBatchFile and InterpreterPath put the command interpreter in front of a
 * .bat or .cmd file, and StartDetached performs the start.
 */
#include "platform/run_program.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/command_line.h"
#include "platform/detached_start.h"
#include "platform/module.h"
#include "platform/native_path.h"
#include "text/gbk.h"
#include "text/encoding.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<fs::path> FindProgram(const fs::path& name) {
  // A name with a folder part is only checked, never searched. A bare name found in the current
  // folder comes back as "./name", not as the bare name.
  if (name.has_parent_path()) return IsFile(name) ? std::optional(name) : std::nullopt;
  if (IsFile(name)) return fs::path(".") / name;
  const char* searchPath = std::getenv("PATH");
  std::string_view folders = searchPath != nullptr ? searchPath : "";
  while (!folders.empty()) {
    // The last entry has no colon, so npos takes the rest of the text and empties folders, which
    // ends the loop; "/bin::/usr/bin" tries /bin, then /usr/bin.
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    // An empty entry is the current folder, which has been searched already.
    if (!folder.empty() && IsFile(fs::path(folder) / name)) return fs::path(folder) / name;
  }
  return std::nullopt;
}

bool IsBatchFile(const fs::path& program) {
  // extension() keeps the dot, so "RUN.BAT" gives ".BAT", which matches without regard to case.
  const std::string extension = program.extension().native();
  return text::EqualsIgnoringAsciiCase(extension, ".bat") ||
         text::EqualsIgnoringAsciiCase(extension, ".cmd");
}

fs::path InterpreterPath() {
  const char* comspec = std::getenv("COMSPEC");
  // An empty COMSPEC counts as unset.
  if (comspec != nullptr && *comspec != '\0') return comspec;
  return RunningExecutablePath().parent_path() / kInterpreterName;
}

}  // namespace

bool RunProgram(std::string_view gbkCommandLine) {
  const std::vector<std::string> arguments = SplitCommandLine(gbkCommandLine);
  if (arguments.empty()) return false;
  const std::optional<fs::path> name = ToNativePath(arguments.front());
  if (!name || name->empty()) return false;
  const std::optional<fs::path> program = FindProgram(*name);
  if (!program) return false;

  std::vector<std::string> argv;
  // The interpreter comes first in argv and the batch file becomes its first argument.
  if (IsBatchFile(*program)) argv.push_back(InterpreterPath().native());
  argv.push_back(program->native());
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    // Only the arguments after the program are converted from GBK. One that does not convert fails
    // the whole call before anything starts.
    std::optional<std::string> argument = text::GbkToUtf8(arguments[i]);
    if (!argument) return false;
    argv.push_back(std::move(*argument));
  }
  return StartDetached(std::move(argv));
}

}  // namespace qv::platform
