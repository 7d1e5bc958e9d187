/*
 * Keeps a process-wide registry of Window objects: each constructor appends its window and each
 * destructor removes it. Removing the last one calls LastWindowDestroyed. Closing a window stops
 * its timers and marks it closing, and WA_DeleteOnClose then deletes it.
 */
#include "runtime/window.h"

#include <QCloseEvent>
#include <QTimer>

#include <vector>

#include "runtime/gbk_qstring.h"
#include "runtime/message_loop.h"

namespace qv::runtime {
namespace {

std::vector<Window*>& Windows() {
  // This is a function-local static, so the vector exists before the first Window is built.
  static std::vector<Window*> windows;
  return windows;
}

Qt::WindowFlags FlagsOf(const WindowLayout& layout) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint;
  // A fixed border gets no maximise button, which matches setFixedSize in the constructor.
  if (!layout.fixedBorder) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

}  // namespace

Window::Window(const WindowLayout& layout)
    : QWidget(nullptr, FlagsOf(layout)), name_(layout.name) {
  setObjectName(Utf8ToQString(layout.name));
  setWindowTitle(Utf8ToQString(layout.title));
  setAttribute(Qt::WA_DeleteOnClose);
  if (layout.fixedBorder) {
    setFixedSize(layout.width, layout.height);
  } else {
    resize(layout.width, layout.height);
  }
  Windows().push_back(this);
}

Window::~Window() {
  std::erase(Windows(), this);
  if (Windows().empty()) LastWindowDestroyed();
}

void Window::closeEvent(QCloseEvent* event) {
  closing_ = true;
  // As a destroyed window's timers would: no tick once the window closes.
  for (QTimer* timer : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) timer->stop();
  event->accept();
}

const std::vector<Window*>& OpenWindows() { return Windows(); }

Window* FindWindow(std::string_view name) {
  Window* closing = nullptr;
  for (Window* window : Windows()) {
    if (window->Name() != name) continue;
    // Example: when one window A is closing and a later A is not, the later one is returned. When
    // only the closing A exists, that one is returned.
    if (!window->IsClosing()) return window;
    closing = window;
  }
  return closing;
}

}  // namespace qv::runtime
