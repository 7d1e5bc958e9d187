/*
 * Loads windows from stored layouts and closes them by name. Both loaders try ShowIfOpen first and
 * then look the layout up. Open builds the window, runs its created handler, and shows the window
 * only when that handler did not close it. The modal loader then waits in a nested QEventLoop that
 * quits when the window object is destroyed.
 */
#include "runtime/window_loading.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <string>

#include "platform/runtime_failure.h"
#include "runtime/gbk_qstring.h"
#include "runtime/handler_dispatch.h"
#include "runtime/layout_registry.h"
#include "runtime/window_builder.h"

namespace qv::runtime {
namespace {

// Centred on the primary screen's full area: x = (screen width - width) / 2.
void PlaceCentred(QWidget& window, const WindowLayout& layout) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the window keeps its default position.
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  // Example: a 1920x1080 screen at (0,0) and a 400x300 layout give (760, 390).
  window.move(area.x() + (area.width() - layout.width) / 2,
              area.y() + (area.height() - layout.height) / 2);
}

// Brings an open window forward instead of loading a second copy.
bool ShowIfOpen(std::string_view name) {
  Window* window = FindWindow(name);
  // A closing window is not reused, so a new copy is built.
  if (window == nullptr || window->IsClosing()) return false;
  if (window->isMinimized()) {
    window->showNormal();
  } else {
    window->raise();
    window->activateWindow();
  }
  return true;
}

Window& Open(const WindowLayout& layout, Qt::WindowModality modality) {
  Window& window = BuildWindow(layout);
  // The handler runs before show, so it can close the window, which is then never shown.
  RunHandler(window, layout.onCreated);
  if (!window.IsClosing()) {
    PlaceCentred(window, layout);
    window.setWindowModality(modality);
    window.show();
  }
  return window;
}

}  // namespace

void LoadStartupWindow(std::string_view windowName) {
  if (ShowIfOpen(windowName)) return;
  const WindowLayout* layout = FindWindowLayout(windowName);
  if (layout == nullptr) {
    platform::RuntimeFailure(
        FailureMessage("The window " + std::string(windowName) + " cannot be loaded."));
  }
  Open(*layout, Qt::NonModal);
}

bool LoadWindowModally(std::string_view windowName) {
  if (ShowIfOpen(windowName)) return true;
  const WindowLayout* layout = FindWindowLayout(windowName);
  if (layout == nullptr) return false;
  QPointer<Window> window = &Open(*layout, Qt::ApplicationModal);
  // A window that its created handler closed goes with the caller's loop.
  if (window && !window->IsClosing()) {
    QEventLoop loop;
    // The loop quits on destruction rather than on close, so it keeps running while a closing
    // window still exists.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

void CloseWindow(std::string_view windowName) {
  Window* window = FindWindow(windowName);
  if (window == nullptr) {
    platform::RuntimeFailure(
        FailureMessage("The window " + std::string(windowName) + " is not loaded."));
  }
  // The close is left to CloseWhenHandlerReturns rather than done here.
  CloseWhenHandlerReturns(*window);
}

QWidget* FindOpenWindow(std::string_view windowName) { return FindWindow(windowName); }

}  // namespace qv::runtime
