// A small window with one control of each kind the end-to-end harness reads
// and drives, so the harness can be proved without the real program.

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Probe"));
  auto* layout = new QVBoxLayout(&window);

  auto* answer = new QLabel(QStringLiteral("等待"), &window);
  auto* classes = new QComboBox(&window);
  classes->addItems({QStringLiteral("一班"), QStringLiteral("二班"), QStringLiteral("三班")});
  auto* line = new QLineEdit(&window);
  auto* lines = new QPlainTextEdit(&window);
  auto* ask = new QPushButton(QStringLiteral("Ask"), &window);
  layout->addWidget(answer);
  layout->addWidget(classes);
  layout->addWidget(line);
  layout->addWidget(lines);
  layout->addWidget(ask);

  QObject::connect(ask, &QPushButton::clicked, &window, [answer] {
    const auto choice = QMessageBox::question(nullptr, QStringLiteral("Question"),
                                              QStringLiteral("Proceed?"),
                                              QMessageBox::Yes | QMessageBox::No);
    answer->setText(choice == QMessageBox::Yes ? QStringLiteral("Yes") : QStringLiteral("No"));
  });
  // Esc closes the window, as it does in the program under test.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);

  window.resize(320, 300);
  window.show();
  return QApplication::exec();
}
