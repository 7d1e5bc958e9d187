#pragma once
// Helpers for runtime tests that act from inside the runtime's loops (the
// message loop, a modal window's loop, a message box's loop), as a person
// would while the program waits.

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime_failure.h"

namespace qv::test {

// Steps run one after the other from whichever event loop is running, polled
// every few milliseconds: a step returns true once it is done, and the next
// one starts. A step may itself run a nested loop (a message box); the script
// waits for it. Past the deadline the script gives up and ends every running
// loop, so a failing test cannot hang on a step that never gets done; a box
// or window that a step answered or closed must close soon after
// (ExpectClosedSoon).
class LoopScript {
 public:
  using Step = std::function<bool()>;

  explicit LoopScript(std::vector<Step> steps,
                      std::chrono::milliseconds deadline = std::chrono::seconds(20))
      : steps_(std::move(steps)), deadline_(deadline) {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }

  // True once every step has been done.
  bool Done() const { return next_ == steps_.size(); }

 private:
  void Poll() {
    if (busy_ || Done()) return;
    busy_ = true;
    while (!Done() && steps_[next_]()) ++next_;
    if (Done()) {
      timer_.stop();
    } else if (clock_.hasExpired(deadline_.count())) {
      timer_.stop();
      QCoreApplication::exit(-1);
    }
    busy_ = false;
  }

  std::vector<Step> steps_;
  std::chrono::milliseconds deadline_;
  std::size_t next_ = 0;
  bool busy_ = false;
  QElapsedTimer clock_;
  QTimer timer_;
};

// The message box that is open now, or nullptr.
inline QMessageBox* OpenMessageBox() {
  return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// How long a message box or window may stay open after a step has answered
// or closed it. That takes effect at once, or by an access key a moment
// later; the deadline only keeps a broken key or button from leaving it open
// for good, and its loop running.
inline constexpr std::chrono::milliseconds kCloseDeadline = std::chrono::seconds(3);

// For a message box or window that a step has just answered or closed `by`
// some key or button: when it is still open kCloseDeadline later, the running
// test case fails at once, saying so, and it is closed here (a box unanswered,
// so the runtime gives 0), so that the case goes on to its end.
inline void ExpectClosedSoon(QWidget& widget, const char* by) {
  QTimer::singleShot(kCloseDeadline, &widget, [&widget, by = QByteArray(by)] {
    if (!widget.isVisible()) return;
    const QString name = widget.windowTitle().isEmpty() ? widget.objectName()
                                                        : widget.windowTitle();
    const QByteArray kind = qobject_cast<QMessageBox*>(&widget) ? "message box" : "window";
    const QByteArray failure = "the " + kind + " \"" + name.toUtf8() + "\" was still open " +
                               QByteArray::number(kCloseDeadline.count()) + " ms after " + by;
    if (auto* dialog = qobject_cast<QDialog*>(&widget)) {
      dialog->done(0);
    } else {
      widget.close();
    }
    QTest::qFail(failure.constData(), __FILE__, __LINE__);
  });
}

// A step that answers the open message box: runs `answer` on it, and is done
// once that returns true (false: the box is not ready for it yet). The answer
// must then close the box (ExpectClosedSoon).
inline LoopScript::Step AnswerBox(std::function<bool(QMessageBox&)> answer) {
  return [answer = std::move(answer)] {
    QPointer<QMessageBox> box = OpenMessageBox();
    if (box == nullptr || !box->isVisible() || !answer(*box)) return false;
    if (box != nullptr) ExpectClosedSoon(*box, "its answer");
    return true;
  };
}

// A step: once a message box is open, presses its `button` with the mouse.
inline LoopScript::Step PressBoxButton(QMessageBox::StandardButton button) {
  return AnswerBox([button](QMessageBox& box) {
    if (box.button(button) == nullptr) return false;
    QTest::mouseClick(box.button(button), Qt::LeftButton);
    return true;
  });
}

// Presses Esc in the window, as a person does with it active, on its focused
// control; the window must close (ExpectClosedSoon).
inline void PressEscape(QWidget* window) {
  QPointer<QWidget> pressed = window;
  QApplication::setActiveWindow(window);
  QTest::keyClick(window->focusWidget() != nullptr ? window->focusWidget() : window,
                  Qt::Key_Escape);
  if (pressed != nullptr) ExpectClosedSoon(*pressed, "Esc");
}

// Closes every window that deletes itself on close, and deletes them.
inline void DestroyClosingWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->testAttribute(Qt::WA_DeleteOnClose)) window->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `action` in a child process and gives the child's exit status: 0 when
// the action returned, 255 when it ended through a runtime failure (-1).
inline int ExitStatusOf(const std::function<void()>& action) {
  const pid_t child = fork();
  if (child == 0) {
    platform::SetRuntimeFailureReporter({});  // report to stderr, no box
    action();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qv::test
