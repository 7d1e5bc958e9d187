// Yes to the restart question after a save: the program restarts through its
// script; when it cannot, the set-up window stays open with the class saved.
// The ending of the own process is faked, so that the test lives through it.

#include <QMessageBox>
#include <QTest>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/module.h"
#include "platform/process.h"
#include "platform/system_library.h"
#include "roster/class_list.h"
#include "support/fake_program.h"
#include "support/wait_until.h"
#include "text/encoding.h"
#include "windows/program_folder.h"
#include "windows/register_windows.h"
#include "windows/setup_window_driver.h"

namespace fs = std::filesystem;
namespace win = qv::windows;
using qv::test::BoxAnswerer;
using qv::test::SetupWindow;
using qv::test::ShownInSetup;

namespace {

// One call that the fake TerminateProcess received: the process id it was handed and the exit code
// it was asked to end with.
struct TerminateCall {
  std::uint32_t processId;
  std::uint32_t exitCode;
};
// RecordTerminateProcess fills this, and init empties it before each test, so a test sees only the
// calls its own saves made.
std::vector<TerminateCall> terminateCalls;

// Stands in for kernel32's TerminateProcess once initTestCase binds it. It records the call and
// returns 1 without ending anything, so the test process outlives a Yes to the restart question
// and can still check the window afterwards.
std::int32_t RecordTerminateProcess(qv::platform::ProcessHandle process, std::uint32_t exitCode) {
  terminateCalls.push_back({process.processId, exitCode});
  return 1;
}

// Body of the fake program. It makes started.tmp and then renames it to started, so a poll for
// started never catches a half-made file. The presence of started shows the restart script ran the
// program.
constexpr const char* kRecordStart =
    R"(: > "$here/started.tmp"; mv "$here/started.tmp" "$here/started")";

// Each save that gets through adds one entry to the class list, even when the restart fails. Two
// saves therefore give 2.
std::size_t ListedCount() { return qv::roster::ReadClassList().size(); }

}  // namespace

class SetupWindowRestartTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qv::test::ProgramFolder> folder_;
  // Path of qvcmd under QV_TEST_BIN_DIR. init puts it into COMSPEC, so the restart script is
  // carried out by it.
  std::string interpreter_;

 private slots:
  void initTestCase() {
    // A false return means the real TerminateProcess was bound too early to replace. A Yes to the
    // restart question would then end the whole test run.
    QVERIFY2(qv::platform::SetExport("kernel32", "TerminateProcess", &RecordTerminateProcess),
             "TerminateProcess was bound before it could be faked");
    const char* binDir = std::getenv("QV_TEST_BIN_DIR");
    QVERIFY2(binDir != nullptr, "QV_TEST_BIN_DIR names the folder of qvcmd");
    interpreter_ = (fs::path(binDir) / "qvcmd").string();
    win::RegisterProgramWindows();
  }

  void init() {
    terminateCalls.clear();
    // COMSPEC is reset before every test because the "no interpreter" row points it at a missing
    // file.
    QCOMPARE(setenv("COMSPEC", interpreter_.c_str(), 1), 0);
    folder_ = std::make_unique<qv::test::ProgramFolder>();
    folder_->MakeDataFolder();
  }

  void cleanup() {
    // Closing windows are destroyed before the folder goes away. Resetting the folder also
    // restores the earlier current directory.
    qv::test::DestroyClosingWindows();
    folder_.reset();
  }

  void yesRestartsTheProgramThroughItsScript() {
    // The fake program is written at the module path that ProgramFolder set, so the restart script
    // finds and starts it.
    qv::test::WriteFakeProgram(folder_->path() / "qorvalin", kRecordStart);
    BoxAnswerer answerer(QMessageBox::Yes);
    // The own process did not end here, so the window stays open.
    const auto session = qv::test::WithSetupWindow([] {
      qv::test::Fill("三年二班", "40", "1\t张三");
      qv::test::ClickSave();
    });
    // The faked end of the process returned, so the window was still visible. WithSetupWindow then
    // closed it with Esc.
    QCOMPARE(session, qv::test::SetupSession::LeftOpen);
    QCOMPARE(answerer.titles(), std::vector<std::string>{"设置成功"});
    QCOMPARE(terminateCalls.size(), std::size_t{1});
    QCOMPARE(terminateCalls[0].processId, static_cast<std::uint32_t>(getpid()));
    QCOMPARE(terminateCalls[0].exitCode, 0u);
    QCOMPARE(ListedCount(), std::size_t{1});
    // Waited for because the script runs the fake program in another process, after the click has
    // already returned.
    QVERIFY(qv::test::WaitUntil([&] { return fs::exists(folder_->path() / "started"); }));
    // Once the restart has run, the test expects no Restart.bat to be left in the program's
    // folder.
    QVERIFY(qv::test::WaitUntil([&] { return !fs::exists(folder_->path() / "Restart.bat"); }));
  }

  void aRestartThatCannotHappenKeepsTheWindowOpen_data() {
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("toldCannotRestart");
    // The module path names qorvalin, but no such file is written. The test expects the success
    // box alone, with no "无法重启" box.
    QTest::newRow("executable renamed since start") << "no executable" << "qorvalin" << false;
    QTest::newRow("Restart.bat is a folder") << "script folder" << "qorvalin" << true;
    QTest::newRow("no command interpreter") << "no interpreter" << "qorvalin" << true;
    // Names no Windows file has: each would carry commands out of the
    // script's quotes.
    QTest::newRow("double quotes in the name") << "" << "sh\" -c \"touch PWNED" << true;
    QTest::newRow("CR LF in the name") << "" << "qv\r\ndel keep.txt" << true;
    QTest::newRow("CR in the name") << "" << "qv\rdel keep.txt" << true;
    QTest::newRow("LF in the name") << "" << "qv\ndel keep.txt" << true;
    QTest::newRow("percent signs in the name") << "" << "qv%COMSPEC%" << true;
  }

  void aRestartThatCannotHappenKeepsTheWindowOpen() {
    QFETCH(QString, arrangement);
    QFETCH(QString, executable);
    QFETCH(bool, toldCannotRestart);
    // The module path takes the row's name even where no file of that name will exist.
    const fs::path program = folder_->path() / fs::u8path(executable.toStdString());
    QVERIFY(qv::platform::InitModulePath(program));
    if (arrangement != "no executable") qv::test::WriteFakeProgram(program, kRecordStart);
    if (arrangement == "script folder") fs::create_directory(folder_->path() / "Restart.bat");
    if (arrangement == "no interpreter") {
      QCOMPARE(setenv("COMSPEC", (folder_->path() / "no-such-interpreter").c_str(), 1), 0);
    }
    // keep.txt has to survive every row; the name rows carry "del keep.txt".
    std::ofstream(folder_->path() / "keep.txt") << "x";

    BoxAnswerer answerer(QMessageBox::Yes);
    std::vector<std::string> shownAfter;
    const auto session = qv::test::WithSetupWindow([&] {
      qv::test::Fill("三年二班", "40", "1\t张三");
      // Two saves check that a failed restart leaves the window usable, and that the second save
      // goes the same way as the first.
      for (int save = 0; save < 2; ++save) {
        qv::test::ClickSave();
        // If the window has closed, shownAfter stays short and the comparison below fails.
        if (SetupWindow() == nullptr || !SetupWindow()->isVisible()) return;
        shownAfter.push_back(ShownInSetup(win::kClassNameBox));
      }
    });
    QCOMPARE(session, qv::test::SetupSession::LeftOpen);

    QCOMPARE(shownAfter, (std::vector<std::string>{"三年二班", "三年二班"}));
    std::vector<std::string> perSave{"设置成功"};
    if (toldCannotRestart) perSave.push_back("无法重启");
    // The titles of one save, doubled. With toldCannotRestart true this gives {设置成功, 无法重启, 设置成功,
    // 无法重启}.
    std::vector<std::string> expected = perSave;
    expected.insert(expected.end(), perSave.begin(), perSave.end());
    QCOMPARE(answerer.titles(), expected);
    for (const qv::test::SeenBox& box : answerer.seen()) {
      if (box.title != "无法重启") continue;
      QCOMPARE(box.icon, QMessageBox::Critical);
      QCOMPARE(box.text, std::string("班级已保存，但程序无法自动重启，请手动重新启动程序！"));
    }
    // No restart got as far as ending the process.
    QVERIFY(terminateCalls.empty());
    QCOMPARE(ListedCount(), std::size_t{2});
    // Restart.bat is a folder only where that row made it one, and the saves leave it as they
    // found it.
    QCOMPARE(fs::is_directory(folder_->path() / "Restart.bat"), arrangement == "script folder");
    if (arrangement.isEmpty()) QVERIFY(!fs::exists(folder_->path() / "Restart.bat"));
    QVERIFY(fs::exists(folder_->path() / "keep.txt"));
    QVERIFY(!fs::exists(folder_->path() / "PWNED"));
    QVERIFY(!fs::exists(folder_->path() / "started"));
  }
};

QTEST_MAIN(SetupWindowRestartTest)
#include "setup_window_restart_test.moc"
