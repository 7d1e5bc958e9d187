/*
 * Dispatches a parsed line to one of four built-ins by case-insensitive name, or reports an
 * unknown command in two lines. Output meant for the user goes through PrintLine, which ">nul"
 * silences; errors go through PrintError, which it never silences. Echo reads and changes the
 * shared echo state. Ping only waits. Start quotes the program and hands the line to RunProgram
 * without waiting, and Delete removes regular files one argument at a time.
 */
#include "batch/commands.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "batch/console.h"
#include "platform/native_path.h"
#include "platform/run_program.h"

namespace qv::batch {
namespace {

using Arguments = std::vector<std::string>;

void Echo(const Arguments& arguments, InterpreterState& state) {
  // "on" and "off" switch only as the sole argument; "echo off now" prints "off now".
  if (arguments.size() == 1 && IsWord(arguments[0], "off")) {
    state.echoOn = false;
  } else if (arguments.size() == 1 && IsWord(arguments[0], "on")) {
    state.echoOn = true;
  } else if (arguments.empty()) {
    PrintLine(state.echoOn ? "ECHO is on." : "ECHO is off.");
  } else {
    std::string message;
    for (const std::string& argument : arguments) {
      // Arguments are joined by single spaces, so "echo a   b" prints "a b"; quotes stay as
      // written.
      message += (message.empty() ? "" : " ") + argument;
    }
    PrintLine(message);
  }
}

std::optional<std::uint32_t> PositiveCount(const std::string& text) {
  // At most ten digits keep the uint64 sum from overflowing. "0", "+5" and "4294967296" are all
  // rejected.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value < 1 || value > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// Needs no network: N echo requests go out a second apart and the loopback
// answers at once, so ping takes N - 1 seconds; only -n is understood. It
// prints no replies, which the script sends to nul anyway.
void Ping(const Arguments& arguments) {
  bool hasHost = false;
  // With the default of 4, ping sleeps 3 seconds.
  std::uint32_t count = 4;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (IsWord(arguments[i], "-n") || IsWord(arguments[i], "/n")) {
      const std::optional<std::uint32_t> value =
          i + 1 < arguments.size() ? PositiveCount(arguments[++i]) : std::nullopt;
      if (!value) {
        PrintError("Bad value for option -n, valid range is from 1 to 4294967295.");
        return;
      }
      count = *value;
    } else if (arguments[i][0] != '-' && arguments[i][0] != '/') {
      hasHost = true;
    }
  }
  if (!hasHost) {
    PrintError("IP address must be specified.");
    return;
  }
  // count is at least 1, so count - 1 cannot wrap; "-n 6" waits 5 seconds.
  std::this_thread::sleep_for(std::chrono::seconds(count - 1));
}

// start ["title"] program [arguments]: runs the program without waiting.
void Start(const Arguments& arguments) {
  std::size_t next = 0;
  // A quoted first argument is always the title, so `start "my prog.exe"` runs nothing.
  if (next < arguments.size() && arguments[next].front() == '"') ++next;  // the title
  if (next == arguments.size()) return;
  const std::string program = Unquoted(arguments[next]);
  // The program is quoted again so blanks stay in its name; later arguments are appended as they
  // were written, quotes included.
  std::string commandLine = "\"" + program + "\"";
  for (++next; next < arguments.size(); ++next) commandLine += " " + arguments[next];
  if (!platform::RunProgram(commandLine)) {
    PrintError("The system cannot find the file " + program + ".");
  }
}

void Delete(const Arguments& arguments) {
  if (arguments.empty()) {
    PrintError("The syntax of the command is incorrect.");
    return;
  }
  for (const std::string& argument : arguments) {
    const std::string name = Unquoted(argument);
    const std::optional<std::filesystem::path> file = platform::ToNativePath(name);
    std::error_code error;
    // The error_code overloads keep a failure from throwing. A folder, a missing file or a name
    // that cannot be mapped is reported, and the remaining arguments are still tried.
    if (!file || !std::filesystem::is_regular_file(*file, error) ||
        !std::filesystem::remove(*file, error)) {
      PrintError("Could Not Find " + name);
    }
  }
}

}  // namespace

void RunCommand(const BatchLine& line, InterpreterState& state) {
  const std::string& command = line.command;
  if (IsWord(command, "echo")) {
    Echo(line.arguments, state);
  } else if (IsWord(command, "ping")) {
    Ping(line.arguments);
  } else if (IsWord(command, "start")) {
    Start(line.arguments);
  } else if (IsWord(command, "del")) {
    Delete(line.arguments);
  } else {
    PrintError("'" + command + "' is not recognized as an internal or external command,");
    PrintError("operable program or batch file.");
  }
}

}  // namespace qv::batch
