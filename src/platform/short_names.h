#pragma once
// Short (8.3) names. The file systems here keep none, so a name's short form is
// the name itself, unless one was registered for it: callers that prefer a
// shorter form can be tested that way.

#include <cstdint>
#include <string_view>

namespace qv::platform {

// Short form of an existing file or folder, with the Windows contract: when
// the short form and its NUL fit in `bufferSize` bytes they are written and
// its length is returned; otherwise nothing is written and the size needed,
// NUL included, is returned. 0 when the name is empty or names nothing. The
// folder part of the name is copied as given; only the last part is
// shortened.
std::uint32_t GetShortPathNameA(const char* gbkLongPath, char* buffer, std::uint32_t bufferSize);

// Gives the file or folder at `gbkPath` the short name `gbkShortName` (its
// last part only, no folder) from now on. False when the path is not valid
// GBK.
bool SetShortName(std::string_view gbkPath, std::string_view gbkShortName);

}  // namespace qv::platform
