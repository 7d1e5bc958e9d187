#pragma once
// The batch script that restarts the program: it waits, starts the program
// again by its file name and deletes itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::restart {

// The script's file name, in the executable's folder.
inline constexpr std::string_view kRestartScriptName = "Restart.bat";

// The wait in seconds: the given delay when it is 1 or more, else 2.
std::int32_t EffectiveDelay(std::optional<std::int32_t> delaySeconds) noexcept;

// The script's bytes (GBK, CR LF between lines, none after the last): a ping
// count of `delaySeconds`, then the start of `gbkStartName` from the current
// folder, then the script's own deletion. nullopt when the name holds a byte
// that the interpreter would not take as part of the quoted name: a double
// quote ends the quotes, CR and LF end the line, and % is expanded even
// inside quotes.
std::optional<std::string> MakeRestartScript(std::string_view gbkStartName,
                                             std::int32_t delaySeconds);

}  // namespace qv::restart
