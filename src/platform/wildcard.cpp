/*
 * Matches file names against patterns with * and ?. Matches walks both texts one UTF-8 character
 * at a time. MatchesWildcard tries the pattern as given and then, when it ends in ".*", once more
 * without that ending.
 */
#include "platform/wildcard.h"

#include <algorithm>
#include <cstddef>

#include "text/gbk.h"

namespace qv::platform {
namespace {

// Length of the UTF-8 sequence at `pos`; a stray byte counts as one character.
std::size_t CharLength(std::string_view text, std::size_t pos) noexcept {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead <= 0xF7) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // Clamped so that a sequence cut short never reaches past the text: a lead byte 0xE4 at the last
  // position gives 1, not 3.
  return std::min(length, text.size() - pos);
}

bool SameChar(std::string_view a, std::size_t aLength, std::string_view b,
              std::size_t bLength) noexcept {
  if (aLength != bLength) return false;
  // Only single-byte characters fold case; longer sequences must match byte for byte.
  if (aLength == 1) return text::AsciiLower(a[0]) == text::AsciiLower(b[0]);
  return a.substr(0, aLength) == b.substr(0, bLength);
}

// Star matching with one backtrack point: the last star seen takes one more
// character of the name whenever the rest fails.
bool Matches(std::string_view pattern, std::string_view name) noexcept {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pattern.size()) {
      const std::size_t nLength = CharLength(name, n);
      if (pattern[p] == '?') {
        ++p;
        n += nLength;
        continue;
      }
      const std::size_t pLength = CharLength(pattern, p);
      if (SameChar(pattern.substr(p), pLength, name.substr(n), nLength)) {
        p += pLength;
        n += nLength;
        continue;
      }
    }
    // On a mismatch the last star takes one more name character and matching resumes after the
    // star. Example: "a*c" against "abbc" fails c against b at n=1 and n=2, retries from n=3, and
    // there c matches.
    if (starP == std::string_view::npos) return false;
    starN += CharLength(name, starN);
    n = starN;
    p = starP;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) noexcept {
  if (Matches(pattern, name)) return true;
  // The size test keeps ".*" alone from being cut to an empty pattern; "*.*" is retried as "*",
  // and "abc.*" as "abc".
  constexpr std::string_view kAnyExtension = ".*";
  return pattern.size() > kAnyExtension.size() && pattern.ends_with(kAnyExtension) &&
         Matches(pattern.substr(0, pattern.size() - kAnyExtension.size()), name);
}

}  // namespace qv::platform
