#pragma once
// The short form of a file name, for the restart script.

#include <string>
#include <string_view>

namespace qv::restart {

// The short form of the name when the system gives one strictly shorter than
// the name, else a copy of the name (also when the file is not found; an
// empty name gives an empty text). Asks kernel32's GetShortPathNameA with the
// name's length as the buffer size, so only a strictly shorter form is
// written; the buffer always holds that many bytes, however long the name.
std::string GetShortPath(std::string_view gbkName);

}  // namespace qv::restart
