/*
 * Registers the main, about and class set-up layouts with the runtime, one call each, in that
 * order.
 */
#include "windows/register_windows.h"

#include "runtime/layout_registry.h"
#include "windows/about_window_layout.h"
#include "windows/main_window_layout.h"
#include "windows/setup_window_layout.h"

namespace qv::windows {

void RegisterProgramWindows() {
  // One line per window: runtime::RegisterWindowLayout(<its layout>);
  runtime::RegisterWindowLayout(MainWindowLayout());
  // Builds the about window's table here, unless an earlier call already did.
  runtime::RegisterWindowLayout(AboutWindowLayout());
  runtime::RegisterWindowLayout(ClassSetupWindowLayout());
}

}  // namespace qv::windows
