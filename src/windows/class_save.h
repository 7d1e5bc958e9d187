#pragma once
// Storing a class: its roster file and its entry in the class list, both or
// neither.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qv::windows {

// A save takes milliseconds; a copy that holds the lock this long is stuck.
inline constexpr std::chrono::milliseconds kSaveLockWait = std::chrono::seconds(5);

// Writes the class's roster file whole, then appends the class to the class
// list. The list gains the class only once its roster is on disk; when the
// list cannot be written, the roster file is put back as it was (removed when
// it is new), whatever it held; a roster file that cannot be kept for that
// (see platform::KeptFile) is not replaced, and the save fails. Copies of the
// program save one at a time (platform::FolderLock on the data folder): a save
// waits up to `lockWait` for another to end, then fails. Under the lock,
// temporary files that killed saves left in the data folder are removed
// first. On a file system without locks the save goes on unlocked and removes
// no temporary file: its writer may run on another machine. Gives nothing
// when the class is saved, else the GBK path of the file that could not be
// written (the class list when another copy kept on saving, the lock file
// when it cannot be locked).
std::optional<std::string> SaveClass(std::string_view className, std::string_view classFileText,
                                     std::chrono::milliseconds lockWait = kSaveLockWait);

}  // namespace qv::windows
