#pragma once
// Storing a class: its roster file and its entry in the class list, both or
// neither.

#include <optional>
#include <string>
#include <string_view>

namespace qv::windows {

// Writes the class's roster file whole, then appends the class to the class
// list. The list gains the class only once its roster is on disk; when the
// list cannot be written, the roster file is put back as it was (removed when
// it is new), whatever it held. A roster file that cannot be kept for that
// (see KeptFile) is not replaced, and the save fails. Copies of the program save one at a time: a save waits a few
// seconds for another to end, then fails. Temporary files that killed saves
// left in the data folder are removed first. Gives nothing when the class is
// saved, else the GBK path of the file that could not be written (the class
// list when another copy kept on saving).
std::optional<std::string> SaveClass(std::string_view className, std::string_view classFileText);

}  // namespace qv::windows
