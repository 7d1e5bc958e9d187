#pragma once
// Splitting a GBK path into its folder part and its last name. Windows takes
// "/" as a separator as well as "\".

#include <cstddef>
#include <string_view>

#include "text/gbk.h"

namespace qv::platform {

// Where the last name of the path begins: just after its last separator, or 0.
inline std::size_t LastNameStart(std::string_view gbkPath) noexcept {
  std::size_t start = 0;
  for (const char separator : {'\\', '/'}) {
    const std::size_t at = text::FindLastSingleByte(gbkPath, separator);
    if (at != std::string_view::npos && at + 1 > start) start = at + 1;
  }
  return start;
}

}  // namespace qv::platform
