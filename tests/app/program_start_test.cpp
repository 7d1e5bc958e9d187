// The start routine: from any current directory it runs in the executable's
// folder, makes the data folder, shows the main window until it is closed,
// and leaves the globals to the exit routine, which runs once.

#include <QTest>

#include <filesystem>
#include <string>

#include "app/own_data_folder.h"
#include "app/program_start.h"
#include "roster/roster_file.h"
#include "runtime/exit_routines.h"
#include "support/loop_script.h"
#include "text/encoding.h"
#include "windows/globals.h"
#include "windows/main_window_driver.h"

namespace win = qv::windows;
using qv::text::Gbk;

using qv::test::DataFolder;
using qv::test::OwnFolder;
using qv::test::WriteDataFile;

namespace {

// Checked at every script step: it is false both before the main window exists and while it is
// still hidden, so a step waits until the window is really on screen.
bool MainWindowShown() {
  return qv::test::MainWindow() != nullptr && qv::test::MainWindow()->isVisible();
}

}  // namespace

class ProgramStartTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { std::filesystem::remove_all(DataFolder()); }
  // The exit routines run before the folder goes, so globals left by one test are cleared before
  // the next test starts its own program.
  void cleanup() {
    qv::runtime::RunExitRoutines();
    std::filesystem::remove_all(DataFolder());
  }

  void runsInItsOwnFolderAndMakesTheDataFolder() {
    // Starting from the root folder means the later comparison with OwnFolder can only pass if the
    // start routine changed the current folder itself.
    std::filesystem::current_path("/");
    std::filesystem::path currentWhenShown;
    bool dataFolderWhenShown = false;
    qv::test::LoopScript script({[&] {
      if (!MainWindowShown()) return false;
      currentWhenShown = std::filesystem::current_path();
      dataFolderWhenShown = std::filesystem::is_directory(DataFolder());
      qv::test::PressEscape(qv::test::MainWindow());
      return true;
    }});
    // ProgramStart returns only once Escape has closed the window; the script steps run inside its
    // event loop, and 0 is the value the routine returns.
    QCOMPARE(qv::app::ProgramStart(), 0);
    QVERIFY(script.Done());
    QCOMPARE(currentWhenShown, OwnFolder());
    QVERIFY(dataFolderWhenShown);
    QVERIFY(qv::test::MainWindow() == nullptr);
  }

  void theGlobalsAreFreedOnceAtTheEndAlsoWhenClosedDuringTheDraw() {
    WriteDataFile("config.ini", qv::test::ClassListFile("A|"));
    WriteDataFile("A.ini", qv::roster::ComposeClassFileText("40", "1=x\r\n2=y\r\n"));
    qv::test::LoopScript script({
        [&] {
          if (!MainWindowShown()) return false;
          qv::test::ChooseClass(0);
          qv::test::ClickControl(win::kStartButton);
          return true;
        },
        [&] { return !qv::windows::CurrentNumberText.empty(); },
        [&] {
          // Giving these globals content here lets the test check below that the exit routine
          // empties them too.
          qv::windows::RosterText = "rows of a save";
          qv::windows::ClassFileText = "file of a save";
          qv::test::PressEscape(qv::test::MainWindow());
          return true;
        },
    });
    QCOMPARE(qv::app::ProgramStart(), 0);
    QVERIFY(script.Done());
    QVERIFY(qv::test::MainWindow() == nullptr);
    // Nothing is freed with the window: that is the exit routine's work.
    QVERIFY(!qv::windows::CurrentNumberText.empty());
    QCOMPARE(qv::windows::ClassNames, std::vector<std::string>{"A"});

    qv::runtime::RunExitRoutines();
    QVERIFY(qv::windows::CurrentNumberText.empty());
    QVERIFY(qv::windows::ClassNames.empty());
    QVERIFY(qv::windows::RosterText.empty());
    QVERIFY(qv::windows::ClassFileText.empty());

    // After the first run the exit routine does nothing more: a value set afterwards survives a
    // second call, which shows the routines run once.
    qv::windows::CurrentNumberText = "kept";
    qv::runtime::RunExitRoutines();
    QCOMPARE(qv::windows::CurrentNumberText, std::string("kept"));
  }
};

QTEST_MAIN(ProgramStartTest)
#include "program_start_test.moc"
