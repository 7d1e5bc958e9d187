#pragma once
// The one place where the program's paths meet the operating system's. The
// program builds its paths as GBK texts with "\" between folders; the OS here
// takes UTF-8 names with "/".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// GBK path with "\" separators to a native path; nullopt when the bytes are not
// valid GBK or hold a NUL.
std::optional<std::filesystem::path> ToNativePath(std::string_view gbkPath);

// Native path to a GBK path with "\" separators; nullopt when the name holds a
// character that GBK cannot represent, or a "\", which would read back as a
// separator.
std::optional<std::string> FromNativePath(const std::filesystem::path& native);

}  // namespace qv::platform
