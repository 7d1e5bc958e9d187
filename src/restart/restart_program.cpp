/*
 * Restarts the program. It checks the executable, builds the script and the command line that
 * starts it, clears stale temporaries, writes and runs the script, and ends the own process. Each
 * failing step returns its outcome before any later step runs, so the process is ended only once
 * the script has started.
 */
#include "restart/restart_program.h"

#include <string>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/run_program.h"
#include "platform/temporary_files.h"
#include "restart/own_process.h"
#include "restart/restart_script.h"
#include "restart/short_path.h"

namespace qv::restart {

RestartOutcome RestartProgram(std::optional<std::int32_t> delaySeconds) {
  const std::int32_t delay = EffectiveDelay(delaySeconds);
  const std::string fileName = platform::ExecutableFileName();
  if (!platform::FileExists(fileName)) return RestartOutcome::ExecutableNotFound;

  // The script names the executable by its short form when the system gives one, else by the name
  // itself.
  const std::optional<std::string> script = MakeRestartScript(GetShortPath(fileName), delay);
  const std::string scriptPath =
      platform::ExecutableFolder() + "\\" + std::string(kRestartScriptName);
  const std::optional<std::string> commandLine = platform::ProgramCommandLine(scriptPath);
  // A restart that cannot happen must leave the program running.
  if (!script || !commandLine) return RestartOutcome::PathNotQuotable;
  // The script's own earlier writes, killed half-way, leave their
  // temporaries here.
  platform::RemoveStaleTemporaryFiles(platform::ExecutableFolder());
  if (!platform::WriteWholeFile(scriptPath, *script)) return RestartOutcome::ScriptNotWritten;
  if (!platform::RunProgram(*commandLine)) return RestartOutcome::ScriptNotStarted;

  // Its result is not used: a termination that works never returns, so reaching the next line
  // means the process lives on.
  TerminateProcessById();
  return RestartOutcome::ScriptStarted;
}

}  // namespace qv::restart
