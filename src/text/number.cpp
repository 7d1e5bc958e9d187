/*
 * Reads a leading decimal integer from GBK text. TextToInteger skips blanks, takes at most one
 * sign, then pulls digits through DigitAt until it finds none, adding them up in 32 unsigned bits.
 * ASCII and full-width forms may be mixed in each step.
 */
#include "text/number.h"

#include <cstddef>

#include "text/gbk.h"

namespace qv::text {

namespace {

// Full-width forms are A3 followed by the second byte.
constexpr unsigned char kFullWidthLead = 0xA3;
constexpr unsigned char kFullWidthPlus = 0xAB;
constexpr unsigned char kFullWidthMinus = 0xAD;
constexpr unsigned char kFullWidthZero = 0xB0;

// Tests space and the control bytes from tab to carriage return; no byte of a double-byte
// character passes either test, whether char is signed or not.
bool IsAsciiBlank(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

struct Digit {
  std::uint32_t value;
  std::size_t length;  // 0 when no digit stands at the position
};

// An ASCII or a full-width digit at `pos`.
Digit DigitAt(std::string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    return {static_cast<std::uint32_t>(text[pos] - '0'), 1};
  }
  // Both bytes must be present, so a lone kFullWidthLead at the very end is no digit.
  if (pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == kFullWidthLead) {
    const unsigned trail = static_cast<unsigned char>(text[pos + 1]);
    if (trail >= kFullWidthZero && trail <= kFullWidthZero + 9u) return {trail - kFullWidthZero, 2};
  }
  return {0, 0};
}

}  // namespace

std::int32_t TextToInteger(std::string_view text) noexcept {
  std::size_t pos = 0;
  for (;;) {
    if (pos < text.size() && IsAsciiBlank(text[pos])) {
      pos += 1;
    } else if (IsIdeographicSpaceAt(text, pos)) {
      pos += 2;
    } else {
      break;
    }
  }

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    pos += 1;
  } else if (IsBytePairAt(text, pos, kFullWidthLead, kFullWidthPlus)) {
    pos += 2;
  } else if (IsBytePairAt(text, pos, kFullWidthLead, kFullWidthMinus)) {
    negative = true;
    pos += 2;
  }

  // Unsigned, so that overflow wraps modulo 2^32 as intended.
  std::uint32_t value = 0;
  // Example: "  -12x" skips two blanks, sets negative, reads 1 then 2 into 12, and stops at x.
  for (Digit digit = DigitAt(text, pos); digit.length > 0; digit = DigitAt(text, pos)) {
    value = value * 10u + digit.value;
    pos += digit.length;
  }
  // 0u - 12 is 4294967284, which reads back as -12; "4294967297" wraps to 1.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

}  // namespace qv::text
