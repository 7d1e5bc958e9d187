#include "app/program_start.h"

#include "runtime/application.h"
#include "runtime/exit_routines.h"
#include "runtime/message_loop.h"
#include "runtime/program_icon.h"
#include "runtime/window_loading.h"
#include "windows/globals.h"
#include "windows/register_windows.h"
#include "windows/skin/skin_pictures.h"
#include "windows/window_names.h"

namespace qv::app {
namespace {

// The place for start-up work beyond the main window; there is none.
int StartupHook() { return 0; }

}  // namespace

int ProgramStart() {
  runtime::Initialize();
  runtime::SetProgramIcon(windows::skin::IconPng());
  windows::InitGlobals();
  runtime::RegisterExitRoutine(&windows::FreeGlobals);
  StartupHook();
  windows::RegisterProgramWindows();
  runtime::LoadStartupWindow(windows::kMainWindow);
  runtime::RunMessageLoop();
  return 0;
}

}  // namespace qv::app
