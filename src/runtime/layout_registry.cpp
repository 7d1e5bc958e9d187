/*
 * Stores layouts by name in one static map; its transparent comparator lets a lookup take a
 * string_view.
 */
#include "runtime/layout_registry.h"

#include <map>
#include <string>

namespace qv::runtime {
namespace {

std::map<std::string, WindowLayout, std::less<>>& Layouts() {
  static std::map<std::string, WindowLayout, std::less<>> layouts;
  return layouts;
}

}  // namespace

void RegisterWindowLayout(const WindowLayout& layout) {
  // The value is assigned in place, so pointers that FindWindowLayout has already returned see the
  // new layout.
  Layouts().insert_or_assign(std::string(layout.name), layout);
}

const WindowLayout* FindWindowLayout(std::string_view name) {
  const auto found = Layouts().find(name);
  return found == Layouts().end() ? nullptr : &found->second;
}

}  // namespace qv::runtime
