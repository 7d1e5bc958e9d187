#include "runtime/message_loop.h"

#include <QApplication>

#include "runtime/window.h"

namespace qv::runtime {
namespace {

bool loopEntered = false;

}  // namespace

int RunMessageLoop() {
  loopEntered = true;
  struct LeaveLoop {
    ~LeaveLoop() { loopEntered = false; }
  } leave;
  if (OpenWindows().empty()) return 0;
  // The end is ours (LastWindowDestroyed): Qt's own rule counts message boxes.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  return QApplication::exec();
}

void LastWindowDestroyed() {
  if (loopEntered) QCoreApplication::exit(0);
}

}  // namespace qv::runtime
