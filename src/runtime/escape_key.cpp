#include "runtime/escape_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace qv::runtime {
namespace {

// Claims every Esc pressed while a popup is open for that popup. Qt 6.4's
// drop-down list hides itself while Esc is offered to it as a shortcut
// override, yet leaves the override unclaimed: Qt then looks the same key
// press up among the shortcuts, finds no popup open any more, and the
// window's Esc shortcut closes the window too. A claimed override keeps the
// key press away from every shortcut; the popup still gets it and closes.
class EscapeBelongsToOpenPopup final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        QApplication::activePopupWidget() != nullptr) {
      event->accept();
    }
    return QObject::eventFilter(watched, event);
  }
};

// One filter for the application, made again for a new application.
void ClaimEscapeForOpenPopups() {
  static QPointer<EscapeBelongsToOpenPopup> filter;
  if (filter != nullptr) return;
  filter = new EscapeBelongsToOpenPopup(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

void CloseOnEscape(QWidget& window) {
  ClaimEscapeForOpenPopups();
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

}  // namespace qv::runtime
