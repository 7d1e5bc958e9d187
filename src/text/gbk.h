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

// True when the two bytes at `pos` are `lead` and `trail`, as in the
// ideographic space (A1 A1) or the full-width digits (A3 B0..A3 B9).
constexpr bool IsBytePairAt(std::string_view text, std::size_t pos, unsigned char lead,
                            unsigned char trail) noexcept {
  return pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == lead &&
         static_cast<unsigned char>(text[pos + 1]) == trail;
}

// The ideographic (full-width) space, A1 A1, starts at `pos`.
constexpr bool IsIdeographicSpaceAt(std::string_view text, std::size_t pos) noexcept {
  return IsBytePairAt(text, pos, 0xA1, 0xA1);
}

// An ASCII letter in lower case; every other byte unchanged.
constexpr char AsciiLower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal but for the letter case of single-byte ASCII letters. Double-byte
// characters compare exactly: their second byte may look like a letter.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) noexcept;

// Position of the last single-byte character `ch` in `text`, stepping over
// double-byte characters whole; npos when there is none.
std::size_t FindLastSingleByte(std::string_view text, char ch) noexcept;

}  // namespace qv::text
