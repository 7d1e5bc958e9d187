/*
 * Runs control handlers inside a scope that delays window closes until the handler returns. Each
 * HandlerScope pushes an empty close list onto a shared stack. CloseWhenHandlerReturns adds to the
 * innermost list, and the scope's destructor pops that list and closes the windows still alive.
 */
#include "runtime/handler_dispatch.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace qv::runtime {
namespace {

// One entry per running handler (handlers nest through modal windows and
// message boxes): the windows it asked to close.
std::vector<std::vector<QPointer<Window>>>& CloseRequests() {
  static std::vector<std::vector<QPointer<Window>>> requests;
  return requests;
}

class HandlerScope {
 public:
  HandlerScope() { CloseRequests().emplace_back(); }
  ~HandlerScope() {
    // The list is moved out and popped before any close, because a close may run further handlers
    // that push and pop their own entries.
    std::vector<QPointer<Window>> toClose = std::move(CloseRequests().back());
    CloseRequests().pop_back();
    for (const QPointer<Window>& window : toClose) {
      if (window) window->close();
    }
  }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

}  // namespace

void RunHandler(Window& window, Handler handler) {
  if (handler == nullptr || window.IsBuilding()) return;
  HandlerScope scope;
  handler();
}

void RunMouseHandler(Window& window, MouseHandler handler, int x, int y, int keyState) {
  if (handler == nullptr || window.IsBuilding()) return;
  HandlerScope scope;
  handler(x, y, keyState);
}

void CloseWhenHandlerReturns(Window& window) {
  window.MarkClosing();
  if (CloseRequests().empty()) {
    window.close();
  } else {
    CloseRequests().back().emplace_back(&window);
  }
}

}  // namespace qv::runtime
