// The first draws of a program just started, through the real start routine:
// nothing in the start or in the main window's creation may advance the
// generator, or every run would show another sequence. A process of its own,
// so that no other test has drawn before.

#include <QTest>

#include <filesystem>
#include <string>

#include "app/own_data_folder.h"
#include "app/program_start.h"
#include "roster/roster_file.h"
#include "runtime/exit_routines.h"
#include "support/loop_script.h"
#include "text/encoding.h"
#include "windows/draw.h"
#include "windows/main_window_driver.h"

namespace win = qv::windows;
using qv::text::Gbk;

using qv::test::DataFolder;
using qv::test::WriteDataFile;

class FirstDrawsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    qv::runtime::RunExitRoutines();
    std::filesystem::remove_all(DataFolder());
  }

  void aClassOf40ShowsTheSequenceFromItsStart() {
    std::filesystem::remove_all(DataFolder());
    WriteDataFile("config.ini", qv::test::ClassListFile("四十人|"));
    std::string rows;
    for (int number = 1; number <= 40; ++number) {
      rows += std::to_string(number) + "=" + Gbk("学生") + std::to_string(number) + "\r\n";
    }
    WriteDataFile("四十人.ini", qv::roster::ComposeClassFileText("40", rows));

    QStringList numbers;
    QStringList names;
    qv::test::LoopScript script({[&] {
      QWidget* window = qv::test::MainWindow();
      if (window == nullptr || !window->isVisible()) return false;
      qv::test::ChooseClass(0);
      for (int tick = 0; tick < 4; ++tick) {
        win::OnDrawTimerTick();
        numbers << qv::test::Shown(win::kNumberLabel);
        names << qv::test::Shown(win::kNameLabel);
      }
      qv::test::PressEscape(window);
      return true;
    }});
    QCOMPARE(qv::app::ProgramStart(), 0);
    QVERIFY(script.Done());
    QCOMPARE(numbers, (QStringList{"2", "28", "15", "21"}));
    QCOMPARE(names, (QStringList{"学生2", "学生28", "学生15", "学生21"}));
  }
};

QTEST_MAIN(FirstDrawsTest)
#include "first_draws_test.moc"
