#pragma once
// Text to integer, as the class size is read.

#include <cstdint>
#include <string_view>

namespace qv::text {

// Skips leading blanks (bytes 09-0D, 20 and the ideographic space A1 A1),
// takes one optional sign (+ - or the full-width A3 AB / A3 AD), then reads
// ASCII and full-width digits (A3 B0-A3 B9) modulo 2^32, stopping at the first
// character that is not a digit. The 32 bits are read as a signed value. No
// digit gives 0. Never fails.
std::int32_t TextToInteger(std::string_view text) noexcept;

}  // namespace qv::text
