// Loading windows (start-up and modal), closing them, the message loop's end
// and the exit routines.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <string>
#include <vector>

#include "support/loop_script.h"
#include "platform/module.h"
#include "runtime/application.h"
#include "runtime/exit_routines.h"
#include "runtime/layout.h"
#include "runtime/layout_registry.h"
#include "runtime/message_box.h"
#include "runtime/message_loop.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"

namespace rt = qv::runtime;

namespace {

// Records what the handlers saw; each default is the opposite of the value the tests expect, so a
// handler that never runs makes its check fail.
struct Record {
  int ticks = 0;
  int mainClicks = 0;
  int linkPresses = 0;
  bool dialogVisibleWhenCreated = true;
  bool dialogModalWhenCreated = true;
  bool stillOpenAfterCloseAsked = false;
  std::vector<std::string> exitRoutinesRun;
  bool windowsLeftAtExit = true;
};
// init resets it before every case.
Record record;

constexpr rt::ControlRow kMainRows[] = {
    {.name = "设置按钮", .type = rt::ControlType::PushButton, .x = 190, .y = 285,
     .width = 112, .height = 48, .content = "设置", .onClick = [] { ++record.mainClicks; }},
    {.name = "时钟1", .type = rt::ControlType::Timer, .onTick = [] { ++record.ticks; }},
    {.name = "超级链接框2", .type = rt::ControlType::Hyperlink, .x = 320, .y = 317,
     .width = 54, .height = 16, .content = "作者信息",
     .onLeftButtonPressed = [](int, int, int) {
       // This handler opens the dialog modally, so the press that triggers it does not return
       // until the dialog has closed.
       ++record.linkPresses;
       rt::LoadWindowModally("Dialog");
     }},
};
constexpr rt::WindowLayout kMain{.name = "Main", .width = 380, .height = 339,
                                 .title = "Qorvalin", .controls = kMainRows};

constexpr rt::ControlRow kDialogRows[] = {
    {.name = "编辑框_班级识别码", .type = rt::ControlType::EditBox, .x = 103, .y = 40,
     .width = 100, .height = 25, .tabStop = true},
    {.name = "编辑框_学号信息", .type = rt::ControlType::EditBox, .x = 7, .y = 126,
     .width = 196, .height = 192, .tabStop = true, .multiLine = true},
    {.name = "班级名", .type = rt::ControlType::ComboBox, .x = 7, .y = 330, .width = 100,
     .height = 25, .tabStop = true},
    {.name = "按钮EX1", .type = rt::ControlType::PushButton, .x = 63, .y = 352, .width = 82,
     .height = 32, .content = "确认", .onClick = [] {
       // Asks for the close from inside the button's own handler; the next line checks that the
       // window still exists and is still visible at that point.
       rt::CloseWindow("Dialog");
       record.stillOpenAfterCloseAsked = rt::FindOpenWindow("Dialog")->isVisible();
     }},
};
constexpr rt::WindowLayout kDialog{
    .name = "Dialog", .width = 209, .height = 389,
    .onCreated = [] {
      QWidget* dialog = rt::FindOpenWindow("Dialog");
      record.dialogVisibleWhenCreated = dialog->isVisible();
      record.dialogModalWhenCreated = QApplication::activeModalWidget() == dialog;
      rt::SetFocus("Dialog", "编辑框_班级识别码");
    },
    .controls = kDialogRows};

// Both helpers give null once their window has closed.
QWidget* Main() { return rt::FindOpenWindow("Main"); }
QWidget* Dialog() { return rt::FindOpenWindow("Dialog"); }

QPushButton* SettingsButton() {
  return Main()->findChild<QPushButton*>(QStringLiteral("设置按钮"));
}

// A click that goes the way a person's does, through the window system, so
// that a window blocked by a modal one does not get it.
void ClickThroughWindowSystem(QWidget* widget) {
  // The point is given in the top-level window's coordinates and sent to its QWindow, so Qt's
  // modal blocking applies, which a click sent straight to the widget would bypass.
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                    widget->mapTo(widget->window(), widget->rect().center()));
}

}  // namespace

class WindowLoadingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    rt::RegisterWindowLayout(kMain);
    rt::RegisterWindowLayout(kDialog);
  }

  void init() { record = {}; }
  void cleanup() { qv::test::DestroyClosingWindows(); }

  // Each LoopScript step is expected to be retried in the running loop until it returns true, and
  // then the next step runs.
  void modalWindowRunsANestedLoopAndBlocksTheOthers() {
    rt::LoadStartupWindow("Main");
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    // A 10 ms period makes ticks arrive quickly enough to count inside the dialog's loop.
    rt::SetTimerPeriod("Main", "时钟1", 10);
    int ticksWhenShown = 0;
    bool mainGreyed = true;
    qv::test::LoopScript script({
        [&] {
          if (Dialog() == nullptr || !QTest::qWaitForWindowExposed(Dialog())) return false;
          ticksWhenShown = record.ticks;
          mainGreyed = !Main()->isEnabled();
          // This click on the blocked main window must not reach onClick; mainClicks is checked
          // for 0 after the dialog closes.
          ClickThroughWindowSystem(SettingsButton());
          return true;
        },
        // The main window's timer goes on in the dialog's loop.
        [&] { return record.ticks >= ticksWhenShown + 3; },
        [&] {
          qv::test::PressEscape(Dialog());
          return true;
        },
    });

    QVERIFY(rt::LoadWindowModally("Dialog"));
    QVERIFY(script.Done());
    QVERIFY(Dialog() == nullptr);
    QVERIFY(!record.dialogVisibleWhenCreated);
    QVERIFY(!record.dialogModalWhenCreated);
    // The main window is blocked by modality, not disabled, so it must not appear greyed.
    QVERIFY(!mainGreyed);
    QCOMPARE(record.mainClicks, 0);

    // Once the dialog is gone, the same kind of click reaches the button.
    ClickThroughWindowSystem(SettingsButton());
    QCOMPARE(record.mainClicks, 1);
  }

  // The release arrives while the dialog blocks the main window; afterwards the main window must
  // still take the next click normally, and the link must have been pressed only once.
  void aModalWindowOpenedByAPressLeavesTheNextClickToItsControl() {
    rt::LoadStartupWindow("Main");
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    QWindow* main = Main()->windowHandle();
    QWidget* link = Main()->findChild<QWidget*>(QStringLiteral("超级链接框2"));
    const QPoint linkPlace = link->mapTo(Main(), link->rect().center());
    qv::test::LoopScript script({[&] {
      if (Dialog() == nullptr || !Dialog()->isVisible()) return false;
      // The button comes up while the dialog blocks the main window.
      QTest::mouseRelease(main, Qt::LeftButton, {}, linkPlace);
      qv::test::PressEscape(Dialog());
      return true;
    }});
    QTest::mousePress(main, Qt::LeftButton, {}, linkPlace);  // returns once the dialog has gone
    QVERIFY(script.Done());

    ClickThroughWindowSystem(SettingsButton());
    QCOMPARE(record.mainClicks, 1);
    QCOMPARE(record.linkPresses, 1);
  }

  // The dialog is centred like the main window: on a 1920 by 1080 screen, ((1920 - 209) / 2, (1080
  // - 389) / 2) = (855, 345).
  void modalWindowOpensCentredWithItsFocus() {
    QPoint place;
    QWidget* focus = nullptr;
    QWidget* expectedFocus = nullptr;
    qv::test::LoopScript script({[&] {
      if (Dialog() == nullptr || !Dialog()->isVisible()) return false;
      place = Dialog()->pos();
      focus = Dialog()->focusWidget();
      expectedFocus = Dialog()->findChild<QWidget*>(QStringLiteral("编辑框_班级识别码"));
      Dialog()->close();
      return true;
    }});
    QVERIFY(rt::LoadWindowModally("Dialog"));
    QVERIFY(script.Done());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(place, QPoint((screen.width() - 209) / 2, (screen.height() - 389) / 2));
    QCOMPARE(focus, expectedFocus);
  }

  void aWindowOpenAlreadyIsNotLoadedTwice() {
    rt::LoadStartupWindow("Main");
    QWidget* first = Main();
    // Asking for a window that is already open creates nothing new; top-level windows are counted
    // by object name, which is the layout name.
    QVERIFY(rt::LoadWindowModally("Main"));  // returns at once: no loop to wait in
    rt::LoadStartupWindow("Main");
    QCOMPARE(Main(), first);
    int mains = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QStringLiteral("Main")) ++mains;
    }
    QCOMPARE(mains, 1);
  }

  void aWindowNotStoredIsNotLoaded() {
    const qsizetype before = QApplication::topLevelWidgets().size();
    // An unregistered name returns false and leaves the set of top-level windows unchanged.
    QVERIFY(!rt::LoadWindowModally("Nope"));
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
  }

  // Clicking 按钮EX1 asks for the close inside its handler; the dialog must still be visible there
  // and gone after the handler returns.
  void aHandlerClosesItsWindowOnceItHasReturned() {
    qv::test::LoopScript script({[&] {
      if (Dialog() == nullptr || !Dialog()->isVisible()) return false;
      Dialog()->findChild<QPushButton*>(QStringLiteral("按钮EX1"))->click();
      return true;
    }});
    QVERIFY(rt::LoadWindowModally("Dialog"));
    QVERIFY(script.Done());
    QVERIFY(record.stillOpenAfterCloseAsked);
    QVERIFY(Dialog() == nullptr);
  }

  // Each of the dialog's control kinds must let Esc through to close the window.
  void escapeClosesTheWindowWhicheverControlHasTheFocus_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("single-line edit box") << "编辑框_班级识别码";
    QTest::newRow("multi-line edit box") << "编辑框_学号信息";
    QTest::newRow("combo box") << "班级名";
    QTest::newRow("button") << "按钮EX1";
  }

  void escapeClosesTheWindowWhicheverControlHasTheFocus() {
    QFETCH(QString, control);
    qv::test::LoopScript script({[&] {
      // The script waits for the dialog to be active so that the focus change and the key reach
      // it.
      if (Dialog() == nullptr || !QTest::qWaitForWindowActive(Dialog())) return false;
      rt::SetFocus("Dialog", control.toStdString());
      qv::test::PressEscape(Dialog());
      return true;
    }});
    QVERIFY(rt::LoadWindowModally("Dialog"));
    QVERIFY(script.Done());
  }

  // The loop ends, returning 0, when the last window closes, but it does not run the exit
  // routines; RunExitRoutines runs them in the order they were registered, after the window is
  // gone, and a second call runs none.
  void theLoopEndsWithTheLastWindowThenExitRoutinesRunOnce() {
    rt::RegisterExitRoutine([] {
      record.exitRoutinesRun.push_back("first");
      record.windowsLeftAtExit = rt::FindOpenWindow("Main") != nullptr;
    });
    rt::RegisterExitRoutine([] { record.exitRoutinesRun.push_back("second"); });
    rt::LoadStartupWindow("Main");
    rt::SetTimerPeriod("Main", "时钟1", 10);
    qv::test::LoopScript script({
        [&] { return record.ticks >= 2; },
        [&] {
          qv::test::PressEscape(Main());
          return true;
        },
    });
    QCOMPARE(rt::RunMessageLoop(), 0);
    QVERIFY(script.Done());
    QVERIFY(Main() == nullptr);
    QVERIFY(record.exitRoutinesRun.empty());

    rt::RunExitRoutines();
    QCOMPARE(record.exitRoutinesRun, (std::vector<std::string>{"first", "second"}));
    QVERIFY(!record.windowsLeftAtExit);
    rt::RunExitRoutines();
    QCOMPARE(record.exitRoutinesRun.size(), std::size_t{2});
  }

  void anExitRoutineIsRegisteredOnce() {
    // Static because the captureless lambda cannot capture a local; it is reset in case the case
    // runs again in the same process.
    static int runs = 0;
    runs = 0;
    // The same lambda expression is registered on each pass, and one run shows it is kept only
    // once.
    for (int i = 0; i < 3; ++i) rt::RegisterExitRoutine([] { ++runs; });
    rt::RunExitRoutines();
    QCOMPARE(runs, 1);
  }

  void theLoopReturnsAtOnceWhenNoWindowIsOpen() { QCOMPARE(rt::RunMessageLoop(), 0); }

  // A hidden window still counts as open; after the box is answered the loop keeps ticking, and
  // only closing Main ends it.
  void closingAMessageBoxDoesNotEndTheLoop() {
    rt::LoadStartupWindow("Main");
    Main()->hide();  // shown or not, an open window keeps the loop running
    rt::SetTimerPeriod("Main", "时钟1", 10);
    int answer = -1;
    int ticksAfterBox = 0;
    qv::test::LoopScript script({
        [&] {
          answer = rt::MessageBox("x", rt::kMbIconInformation, "y");
          ticksAfterBox = record.ticks;
          return true;
        },
        [&] { return record.ticks >= ticksAfterBox + 3; },
        [&] {
          Main()->close();
          return true;
        },
    });
    // A second script that presses the box's OK button, so the box's answer comes back as kIdOk.
    qv::test::LoopScript answerer({qv::test::PressBoxButton(QMessageBox::Ok)});
    QCOMPARE(rt::RunMessageLoop(), 0);
    QVERIFY(script.Done() && answerer.Done());
    QCOMPARE(answer, rt::kIdOk);
  }

  // With only a message box left after Main closes, the loop ends; the box call returns 0,
  // unanswered, and the box is gone.
  void aMessageBoxAloneDoesNotKeepTheLoopRunning() {
    rt::LoadStartupWindow("Main");
    int answer = -1;
    qv::test::LoopScript script({[&] {
      answer = rt::MessageBox("x", rt::kMbYesNo | rt::kMbIconInformation, "y");
      return true;
    }});
    qv::test::LoopScript closer({[&] {
      if (qv::test::OpenMessageBox() == nullptr) return false;
      Main()->close();
      return true;
    }});
    QCOMPARE(rt::RunMessageLoop(), 0);
    QVERIFY(script.Done() && closer.Done());
    QCOMPARE(answer, 0);  // ended with the loop, unanswered
    QVERIFY(qv::test::OpenMessageBox() == nullptr);
  }

  void initializeMakesTheExecutablesFolderCurrent() {
    const std::filesystem::path executable = qv::platform::RunningExecutablePath();
    // Changing the working directory to the root first makes the change done by Initialize visible
    // to the check.
    std::filesystem::current_path("/");
    rt::Initialize();
    QCOMPARE(std::filesystem::current_path(), executable.parent_path());
    QCOMPARE(qv::platform::ExecutableFileName(), executable.filename().string());
    // After Initialize, closing the last window must not quit the application on its own.
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
  }
};

QTEST_MAIN(WindowLoadingTest)
#include "window_loading_test.moc"
