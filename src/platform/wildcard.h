#pragma once
// Matching a file name against a name with the wildcards * and ?, as a
// Windows directory search does.

#include <string_view>

namespace qv::platform {

// `*` matches any run of characters, `?` exactly one character, and a pattern
// that ends in ".*" also matches the name without that ending (so "*.*"
// matches every name). ASCII letters match regardless of case. Both texts are
// native (UTF-8) names; a character is one UTF-8 sequence.
bool MatchesWildcard(std::string_view pattern, std::string_view name) noexcept;

}  // namespace qv::platform
