/*
 * Reads the single line that starts at a byte offset, opening the file again on each call. The
 * caller passes nextOffset back to read the following line.
 */
#include "batch/script_reader.h"

#include <fstream>

namespace qv::batch {

std::optional<ScriptLine> ReadLineAt(const std::filesystem::path& script, std::uintmax_t offset) {
  std::ifstream file(script, std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(static_cast<std::streamoff>(offset));
  ScriptLine line;
  std::uintmax_t consumed = 0;
  char c;
  while (file.get(c)) {
    ++consumed;
    if (c == '\n') break;
    line.text += c;
  }
  // A last line without LF still consumes bytes, so only a read of zero bytes ends the script.
  line.atEnd = consumed == 0;
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  line.nextOffset = offset + consumed;
  return line;
}

}  // namespace qv::batch
