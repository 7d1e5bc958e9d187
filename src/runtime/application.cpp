#include "runtime/application.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/module.h"
#include "platform/runtime_failure.h"
#include "runtime/exit_routines.h"
#include "runtime/fonts.h"
#include "runtime/gbk_qstring.h"

namespace qv::runtime {
namespace {

void ShowRuntimeFailure(std::string_view gbkMessage) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                  GbkToQString(gbkMessage), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

int RunApplication(int& argc, char** argv, StartRoutine programStart) {
  QApplication application(argc, argv);
  const int result = programStart();
  RunExitRoutines();
  return result;
}

void Initialize() {
  platform::SetRuntimeFailureReporter(&ShowRuntimeFailure);
  QGuiApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();

  const std::filesystem::path executable = platform::RunningExecutablePath();
  if (!platform::InitModulePath(executable)) {
    platform::RuntimeFailure(
        FailureMessage("The program's path cannot be written in the Chinese code page."));
  }
  std::error_code ignored;
  std::filesystem::current_path(executable.parent_path(), ignored);
}

}  // namespace qv::runtime
