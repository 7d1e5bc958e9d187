#pragma once
// Reading a batch script line by line. The file is opened anew for every line,
// as the Windows interpreter does, so a script may change or delete itself
// while it runs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qv::batch {

struct ScriptLine {
  bool atEnd = false;  // nothing left to read
  std::string text;    // GBK bytes, without the line end
  std::uintmax_t nextOffset = 0;
};

// The line at `offset`: it ends at LF (a CR before it is dropped) or at the
// end of the file. nullopt when the script cannot be opened.
std::optional<ScriptLine> ReadLineAt(const std::filesystem::path& script, std::uintmax_t offset);

}  // namespace qv::batch
