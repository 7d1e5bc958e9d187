#include "text/gbk.h"

namespace qv::text {

std::size_t FindLastSingleByte(std::string_view text, char ch) noexcept {
  std::size_t found = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
    if (!IsLeadByte(text[pos]) && text[pos] == ch) found = pos;
  }
  return found;
}

}  // namespace qv::text
