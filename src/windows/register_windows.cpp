#include "windows/register_windows.h"

#include "runtime/layout_registry.h"

namespace qv::windows {

void RegisterProgramWindows() {
  // One line per window: runtime::RegisterWindowLayout(<its layout>);
}

}  // namespace qv::windows
