/*
 * Sets up and ends the runtime around the program's start routine. RunApplication owns the
 * QApplication for the whole run. Initialize, called from the start routine, installs the failure
 * box, fonts and module path.
 */
#include "runtime/application.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/module.h"
#include "platform/runtime_failure.h"
#include "runtime/exit_routines.h"
#include "runtime/fonts.h"
#include "runtime/gbk_qstring.h"
#include "runtime/message_box.h"

namespace qv::runtime {
namespace {

void ShowRuntimeFailure(std::string_view gbkMessage) {
  const std::string title =
      QStringToGbk(QCoreApplication::applicationName()).value_or(std::string());
  // The box is titled with the application name in GBK, or has no title when that name cannot be
  // converted.
  MessageBox(gbkMessage, kMbOk | kMbIconError, title);
}

}  // namespace

int RunApplication(int& argc, char** argv, StartRoutine programStart) {
  QApplication application(argc, argv);
  const int result = programStart();
  // Exit routines run only after the start routine returns, while the QApplication still exists.
  RunExitRoutines();
  return result;
}

void Initialize() {
  // The reporter is set first, so that the path failure below already shows a box.
  platform::SetRuntimeFailureReporter(&ShowRuntimeFailure);
  QGuiApplication::setQuitOnLastWindowClosed(false);
  InstallFonts();

  const std::filesystem::path executable = platform::RunningExecutablePath();
  if (!platform::InitModulePath(executable)) {
    platform::RuntimeFailure(
        FailureMessage("The program's path cannot be written in the Chinese code page."));
  }
  // A failed folder change is ignored; the recorded path stays valid either way.
  std::error_code ignored;
  std::filesystem::current_path(executable.parent_path(), ignored);
}

}  // namespace qv::runtime
