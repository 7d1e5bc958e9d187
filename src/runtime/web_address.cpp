/*
 * Opens a web address by handing the GBK text to platform::ShellOpenWebAddress, after searching
 * the top-level widgets for an owner window by its exact title.
 */
#include "runtime/web_address.h"

#include <QApplication>

#include "platform/shell.h"

namespace qv::runtime {

QWidget* WebBrowserOwner() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowTitle() == QStringLiteral("Microsoft Internet Explorer")) return window;
  }
  return nullptr;
}

void OpenWebAddress(std::string_view gbkUrl) {
  [[maybe_unused]] const QWidget* owner = WebBrowserOwner();
  platform::ShellOpenWebAddress(gbkUrl);
}

}  // namespace qv::runtime
