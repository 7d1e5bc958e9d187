#pragma once
// Files and folders, named by GBK paths.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// True when a directory search finds at least one entry under that name: a
// folder counts as well as a file, and * and ? in the last part match as
// wildcards (see MatchesWildcard; letters match in either case). A name
// without wildcards is looked up as the file system spells it. False
// otherwise, also when the folder cannot be searched.
bool FileExists(std::string_view gbkPath);

// Creates one folder level (the parent must exist). False when it fails.
bool CreateFolder(std::string_view gbkPath);

// Writes the bytes as the whole file, creating it or replacing it. The new
// content goes to a temporary file in the same folder that is then renamed
// over the target, so the file is never seen half-written. False, with the
// old file left as it was, when the path is empty or invalid, the folder is
// missing or not writable, the file is read-only, or a write fails.
bool WriteWholeFile(std::string_view gbkPath, std::string_view bytes);

// The largest file that ReadWholeFile reads: 64 MiB.
inline constexpr std::size_t kMaxReadFileSize = std::size_t{64} << 20;

// The whole content of a regular file (or of one that a symbolic link names);
// nullopt when it cannot be read. A FIFO, a device, a folder or a file larger
// than kMaxReadFileSize reads as missing; the open never waits.
std::optional<std::string> ReadWholeFile(std::string_view gbkPath);

}  // namespace qv::platform
