// Control properties as handlers read and write them: GBK texts, the combo
// box's choice, line breaks, timer periods and ticks, and the failures of
// names that do not exist.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>

#include "support/loop_script.h"
#include "runtime/layout.h"
#include "runtime/layout_registry.h"
#include "runtime/message_box.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"
#include "text/encoding.h"

namespace rt = qv::runtime;
using qv::text::Gbk;

namespace {

// Counts timer ticks through the 时钟1 row's onTick. init() resets it so each test starts from zero.
int ticks = 0;

// Layout of the one test window, with one row for each control kind a handler can reach by name.
// The timer row has no geometry, only a tick handler.
constexpr rt::ControlRow kRows[] = {
    {.name = "班级名", .type = rt::ControlType::ComboBox, .x = 169, .y = 34, .width = 143,
     .height = 25, .tabStop = true, .openHeight = 160},
    {.name = "标签_学号", .type = rt::ControlType::Label, .x = 62, .y = 66, .width = 256,
     .height = 128, .content = "初始"},
    {.name = "超级链接框2", .type = rt::ControlType::Hyperlink, .x = 320, .y = 317,
     .width = 54, .height = 16, .content = "作者信息"},
    {.name = "开始按钮", .type = rt::ControlType::PushButton, .x = 79, .y = 285,
     .width = 112, .height = 48, .content = "开始"},
    {.name = "编辑框_班级识别码", .type = rt::ControlType::EditBox, .x = 103, .y = 40,
     .width = 100, .height = 25, .horizontal = rt::HAlign::Center,
     .border = rt::Border::Sunken, .tabStop = true},
    {.name = "编辑框_学号信息", .type = rt::ControlType::EditBox, .x = 7, .y = 126,
     .width = 196, .height = 192, .wrap = true, .border = rt::Border::Sunken,
     .tabStop = true, .multiLine = true, .verticalScrollBar = true},
    {.name = "时钟1", .type = rt::ControlType::Timer, .onTick = [] { ++ticks; }},
};

// onCreated sets focus while the window is still being created;
// setFocusInTheCreatedHandlerFocusesOnShow checks that this focus holds once the window is shown.
constexpr rt::WindowLayout kWindow{
    .name = "Props", .width = 380, .height = 339,
    .onCreated = [] { rt::SetFocus("Props", "编辑框_班级识别码"); },
    .controls = kRows};

template <typename Widget>
Widget* Control(const char* name) {
  return rt::FindOpenWindow("Props")->findChild<Widget*>(QString::fromUtf8(name));
}

QTimer* Timer() { return Control<QTimer>("时钟1"); }

}  // namespace

class PropertiesTest : public QObject {
  Q_OBJECT

 private slots:
  // Registered once. init() then loads a new window for each test and cleanup() destroys it.
  void initTestCase() { rt::RegisterWindowLayout(kWindow); }

  void init() {
    ticks = 0;
    rt::LoadStartupWindow("Props");
  }

  void cleanup() { qv::test::DestroyClosingWindows(); }

  void comboTextIsTheChosenItemOrEmpty() {
    const std::string items[] = {Gbk("一班"), "", Gbk("三班")};
    // The empty string is added as a real item, so combo indexes stay in step with items[].
    for (const std::string& item : items) rt::AddItem("Props", "班级名", item);

    auto* combo = Control<QComboBox>("班级名");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("一班"));
    QCOMPARE(combo->itemText(1), QString());
    QCOMPARE(combo->itemText(2), QStringLiteral("三班"));
    // Adding items chooses none.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(rt::GetText("Props", "班级名"), std::optional<std::string>(""));

    // Each choice reads back as its own item, including the empty one at index 1.
    for (int chosen : {2, 1, 0}) {
      combo->setCurrentIndex(chosen);
      QCOMPARE(rt::GetText("Props", "班级名"), std::optional<std::string>(items[chosen]));
    }
    // An item added after a choice leaves the current index where it was.
    rt::AddItem("Props", "班级名", Gbk("四班"));
    QCOMPARE(combo->currentIndex(), 0);
  }

  void captionsAndContentsRoundTripAsGbk_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("utf8");
    // The rows cover full-width digits, CR LF pairs, blanks at both ends, TABs and the empty
    // string. Each is written and read back byte for byte.
    QTest::newRow("label") << "标签_学号" << "３２ 号";
    QTest::newRow("label, two lines") << "标签_学号" << "一\r\n二";
    QTest::newRow("hyperlink") << "超级链接框2" << "作者";
    QTest::newRow("button") << "开始按钮" << "停止";
    QTest::newRow("edit box") << "编辑框_班级识别码" << " 一班 ";
    QTest::newRow("multi-line edit box") << "编辑框_学号信息" << "1\t张三\r\n2\t李四\r\n";
    QTest::newRow("empty") << "编辑框_学号信息" << "";
  }

  void captionsAndContentsRoundTripAsGbk() {
    QFETCH(QString, control);
    QFETCH(QString, utf8);
    const std::string name = control.toStdString();
    const std::string gbk = Gbk(utf8.toStdString());
    rt::SetText("Props", name, gbk);
    QCOMPARE(rt::GetText("Props", name), std::optional<std::string>(gbk));
  }

  void multiLineEditGivesLineBreaksAsCrLf() {
    auto* edit = Control<QPlainTextEdit>("编辑框_学号信息");
    edit->setFocus();
    // Typed with keys rather than set, so GetText must turn the widget's own line break into CR
    // LF.
    QTest::keyClicks(edit, QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("2"));
    QCOMPARE(rt::GetText("Props", "编辑框_学号信息"), std::optional<std::string>("1\r\n2"));

    // In the other direction, each CR LF becomes one line break, giving two blocks and not three.
    rt::SetText("Props", "编辑框_学号信息", "a\r\nb");
    QCOMPARE(edit->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(edit->blockCount(), 2);
  }

  void textThatGbkCannotHoldReadsAsNothing() {
    // Neither the emoji nor U+0E01 has a GBK form, so the whole read gives nullopt rather than
    // part of the text.
    Control<QLineEdit>("编辑框_班级识别码")->setText(QStringLiteral("一班😀"));
    QCOMPARE(rt::GetText("Props", "编辑框_班级识别码"), std::nullopt);
    Control<QPlainTextEdit>("编辑框_学号信息")->setPlainText(QStringLiteral("1\t\u0E01"));
    QCOMPARE(rt::GetText("Props", "编辑框_学号信息"), std::nullopt);
  }

  void invalidGbkIsShownWithTheReplacementCharacter_data() {
    QTest::addColumn<QByteArray>("gbk");
    QTest::addColumn<QString>("shown");
    // A lead byte before ASCII, a lead byte at the end and a byte GBK never uses each become one
    // U+FFFD, and the valid characters around them are kept.
    QTest::newRow("lead byte before ASCII") << QByteArray("\x81 A") << QStringLiteral("\uFFFD A");
    QTest::newRow("lead byte at the end") << QByteArray("ab\xB0") << QStringLiteral("ab\uFFFD");
    QTest::newRow("bad byte among good ones")
        << (QByteArray::fromStdString(Gbk("一")) + "\xFF" + QByteArray::fromStdString(Gbk("二")))
        << QStringLiteral("一\uFFFD二");
  }

  void invalidGbkIsShownWithTheReplacementCharacter() {
    QFETCH(QByteArray, gbk);
    QFETCH(QString, shown);
    rt::SetText("Props", "标签_学号", gbk.toStdString());
    QCOMPARE(Control<QLabel>("标签_学号")->text(), shown);
    // Shown only: it cannot be read back as GBK.
    QCOMPARE(rt::GetText("Props", "标签_学号"), std::nullopt);
  }

  void setFocusInTheCreatedHandlerFocusesOnShow() {
    QCOMPARE(rt::FindOpenWindow("Props")->focusWidget(),
             Control<QWidget>("编辑框_班级识别码"));
  }

  void timerPeriodRules_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");
    // A negative period stops a running timer and reads back as 0; writing one while stopped
    // leaves 0.
    QTest::newRow("start") << 0 << 10 << 10;
    QTest::newRow("stop") << 10 << 0 << 0;
    QTest::newRow("negative stops") << 10 << -5 << 0;
    QTest::newRow("negative while stopped") << 0 << -1 << 0;
    QTest::newRow("same value") << 10 << 10 << 10;
    QTest::newRow("other value") << 10 << 25 << 25;
  }

  void timerPeriodRules() {
    QFETCH(int, before);
    QFETCH(int, written);
    QFETCH(int, read);
    // Each test gets a new window, so the timer starts at 0 before the row's two writes.
    QCOMPARE(rt::GetTimerPeriod("Props", "时钟1"), 0);  // as created
    rt::SetTimerPeriod("Props", "时钟1", before);
    rt::SetTimerPeriod("Props", "时钟1", written);
    QCOMPARE(rt::GetTimerPeriod("Props", "时钟1"), read);
    QCOMPARE(Timer()->isActive(), read > 0);
  }

  void writingTheSamePeriodKeepsTheTimerRunningAnotherRestartsIt() {
    constexpr int kPeriod = 60'000;
    rt::SetTimerPeriod("Props", "时钟1", kPeriod);
    // Waits until some time has passed, so a restart would show as the remaining time jumping back
    // near the full period.
    QTRY_VERIFY(Timer()->remainingTime() < kPeriod - 1);
    rt::SetTimerPeriod("Props", "时钟1", kPeriod);
    QVERIFY(Timer()->remainingTime() < kPeriod - 1);
    rt::SetTimerPeriod("Props", "时钟1", kPeriod + 1000);
    // A different period restarts the countdown from kPeriod + 1000, which puts the remaining time
    // above kPeriod - 1.
    QVERIFY(Timer()->remainingTime() > kPeriod - 1);
  }

  void ticksArriveWhileThePeriodIsAboveZero() {
    rt::SetTimerPeriod("Props", "时钟1", 10);
    // QTRY_VERIFY keeps the event loop running until three ticks arrive or its timeout ends the
    // wait.
    QTRY_VERIFY(ticks >= 3);
    rt::SetTimerPeriod("Props", "时钟1", 0);
    QVERIFY(!Timer()->isActive());
  }

  void ticksRunInsideAMessageBoxLoop() {
    rt::SetTimerPeriod("Props", "时钟1", 10);
    int ticksWhenBoxOpened = -1;
    // Ticks are sampled when the box is found. The script then waits for three more before
    // pressing OK, which shows the timer firing inside the box's own event loop.
    qv::test::LoopScript script({
        [&] {
          if (qv::test::OpenMessageBox() == nullptr) return false;
          ticksWhenBoxOpened = ticks;
          return true;
        },
        [&] { return ticks >= ticksWhenBoxOpened + 3; },
        qv::test::PressBoxButton(QMessageBox::Ok),
    });
    QCOMPARE(rt::MessageBox("x", rt::kMbIconWarning, "y"), rt::kIdOk);
    QVERIFY(script.Done());
  }

  void namesThatDoNotExistAreRuntimeFailures() {
    struct Case {
      const char* what;
      void (*action)();
    };
    // Each misuse, run through ExitStatusOf, must end the process with status 255. A valid read
    // after the loop must end with 0, showing that 255 comes from the misuse.
    const Case cases[] = {
        {"window not loaded", [] { (void)rt::GetText("Nope", "班级名"); }},
        {"no such control", [] { (void)rt::GetText("Props", "Nope"); }},
        {"text of a timer", [] { (void)rt::GetText("Props", "时钟1"); }},
        {"writing a combo box's text", [] { rt::SetText("Props", "班级名", "x"); }},
        {"item of a label", [] { rt::AddItem("Props", "标签_学号", "x"); }},
        {"period of a label", [] { rt::SetTimerPeriod("Props", "标签_学号", 10); }},
        {"focus to a timer", [] { rt::SetFocus("Props", "时钟1"); }},
        {"closing a window not loaded", [] { rt::CloseWindow("Nope"); }},
        {"start-up window not stored", [] { rt::LoadStartupWindow("Nope"); }},
        {"message box flags", [] { rt::MessageBox("x", 1, "y"); }},
    };
    for (const Case& c : cases) {
      QVERIFY2(qv::test::ExitStatusOf(c.action) == 255, c.what);
    }
    QCOMPARE(qv::test::ExitStatusOf([] { (void)rt::GetText("Props", "班级名"); }), 0);
  }
};

QTEST_MAIN(PropertiesTest)
#include "properties_test.moc"
