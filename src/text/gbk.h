#pragma once
// Byte-level rules of GBK (code page 936) texts. Every text of the program is a
// GBK byte string held in std::string; these helpers keep byte scans from
// mistaking the second byte of a double-byte character for an ASCII one.

#include <cstddef>
#include <string_view>

namespace qv::text {

// A byte of 0x80 or above opens a double-byte character together with the byte
// after it.
constexpr bool IsLeadByte(char byte) noexcept {
  return static_cast<unsigned char>(byte) >= 0x80;
}

// Length in bytes of the character that starts at `pos` (1 or 2; 1 for a lead
// byte that is the last byte of the text).
constexpr std::size_t CharLength(std::string_view text, std::size_t pos) noexcept {
  return IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

// Position of the last single-byte character `ch` in `text`, stepping over
// double-byte characters whole; npos when there is none.
std::size_t FindLastSingleByte(std::string_view text, char ch) noexcept;

}  // namespace qv::text
