#pragma once
// INI values, with the conventions of the Windows profile functions so that
// files made on Windows read the same here (see the README for the rules). A
// file that begins with a byte-order mark (UTF-16LE, UTF-16BE or UTF-8) is
// read and written in that encoding, its texts converted from and to GBK.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// Reads go through a buffer of this size, which also takes the terminating
// NUL: a value is read as at most kProfileBufferSize - 1 bytes.
inline constexpr std::size_t kProfileBufferSize = 10240;

// The value of `key` in `section` of the INI file, cut to the buffer. A missing
// file, section or key gives the empty text; nothing is reported.
std::string ReadIniValue(std::string_view gbkPath, std::string_view section,
                         std::string_view key);

// As ReadIniValue, but the whole value, however long: for an update that must
// not lose what lies past the read limit. nullopt when a NUL cuts the stored
// value: what stands after it is read by nobody, and an update built on the
// value would drop it from the file.
std::optional<std::string> ReadWholeIniValue(std::string_view gbkPath,
                                             std::string_view section, std::string_view key);

// Sets `key` in `section`, creating the file (its folder must exist), the
// section and the key where they are missing and keeping every other byte of
// the file. The file is replaced atomically. False when it cannot be written,
// when it exists but cannot be read, when it is a Unicode file whose text
// GBK cannot carry unchanged, or when CanStoreIniValue refuses the texts.
bool WriteIniValue(std::string_view gbkPath, std::string_view section,
                   std::string_view key, std::string_view value);

// Whether the three texts can be stored so that a read gives them back: no
// CR, LF or NUL in any of them, and lines of the writer's that the reader
// reads as that very section, key and value (no "]" in a section, no "=" in
// a key, no blanks around either, no key line that would read as a comment
// or a section header, as "[k=v]" would).
bool CanStoreIniValue(std::string_view section, std::string_view key,
                      std::string_view value);

// The same rules on GBK file contents in memory. WithIniValue expects texts
// that CanStoreIniValue accepts; a value that begins or ends with a blank, or
// is wrapped in a pair of quotes, is written inside double quotes so that it
// reads back unchanged.
std::string FindIniValue(std::string_view content, std::string_view section,
                         std::string_view key);
std::string WithIniValue(std::string_view content, std::string_view section,
                         std::string_view key, std::string_view value);

}  // namespace qv::platform
