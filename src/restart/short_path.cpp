#include "restart/short_path.h"

#include <algorithm>
#include <cstdint>

#include "platform/declared_function.h"
#include "text/text_ops.h"

namespace qv::restart {
namespace {

platform::DeclaredFunction<std::uint32_t(const char*, char*, std::uint32_t)> getShortPathNameA{
    "kernel32", "GetShortPathNameA"};

// The buffer starts as blanks, which the trimming below tells from a written
// form: 255 of them and the NUL, or more for a longer name, since the call may
// write as many bytes as the size it is given, the name's length.
constexpr std::size_t kBlankBufferLength = 255;

}  // namespace

std::string GetShortPath(std::string_view gbkName) {
  const std::string name(gbkName);
  std::string buffer(std::max(kBlankBufferLength, name.size()), ' ');
  getShortPathNameA(name.c_str(), buffer.data(), static_cast<std::uint32_t>(name.size()));
  const std::string written(buffer.c_str());
  return text::TrimBlanks(written).empty() ? name : written;
}

}  // namespace qv::restart
