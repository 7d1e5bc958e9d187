// The timed draw: the numbers and names the ticks show, class by class, and a
// draw started and stopped with the button.

#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "windows/globals.h"
#include "roster/roster_file.h"
#include "runtime/layout_registry.h"
#include "support/loop_script.h"
#include "text/encoding.h"
#include "text/random.h"
#include "windows/draw.h"
#include "windows/main_window_driver.h"
#include "windows/program_folder.h"

namespace rt = qv::runtime;
namespace win = qv::windows;
using qv::test::ChooseClass;
using qv::test::ClickControl;
using qv::test::Shown;
using qv::text::Gbk;

namespace {

// Items of the drop-down, by index.
enum Class { kForty, kOtherForty, kOne, kZero, kNoFile, kEmptyItem };

// Rows "1=<prefix>1" to "<size>=<prefix><size>", as pasted rows become.
std::string NumberedRows(const std::string& prefix, int size) {
  std::string rows;
  for (int number = 1; number <= size; ++number) {
    rows += std::to_string(number) + "\t" + prefix + std::to_string(number) + "\r\n";
  }
  return rows;
}

void WriteClass(const qv::test::ProgramFolder& folder, const std::string& name,
                const std::string& size, const std::string& pastedRows) {
  folder.WriteDataFile(name + ".ini",
                       qv::roster::ComposeClassFileText(
                           Gbk(size), qv::roster::RosterTextFromPasted(Gbk(pastedRows))));
}

}  // namespace

class DrawTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qv::test::ProgramFolder> folder_;

 private slots:
  void initTestCase() { rt::RegisterWindowLayout(win::MainWindowLayout()); }

  void init() {
    folder_ = std::make_unique<qv::test::ProgramFolder>();
    folder_->WriteDataFile("config.ini", qv::test::ClassListFile("甲|乙|丙|丁|戊||"));
    WriteClass(*folder_, "甲", "40", NumberedRows("甲", 40));
    WriteClass(*folder_, "乙", "40", NumberedRows("乙", 40));
    WriteClass(*folder_, "丙", "1", "1\t丙一\r\n");
    WriteClass(*folder_, "丁", "0", "0\t丁零\r\n1\t丁一");
    // 戊 is listed without a roster file.
    rt::LoadStartupWindow(win::kMainWindow);
    qv::text::ThreadRandomGenerator() = qv::text::RandomGenerator{};
  }

  void cleanup() {
    qv::test::DestroyClosingWindows();
    folder_.reset();
  }

  void eachTickShowsTheNextDrawOfTheClassChosenThen_data() {
    QTest::addColumn<QList<int>>("classes");  // the class chosen before each tick
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a class of 40")
        << QList<int>{kForty, kForty, kForty, kForty, kForty, kForty, kForty, kForty}
        << QStringList{"2", "28", "15", "21", "10", "5", "39", "39"}
        << QStringList{"甲2", "甲28", "甲15", "甲21", "甲10", "甲5", "甲39", "甲39"};
    QTest::newRow("classes of 40, 1, 40: a class of 1 draws nothing")
        << QList<int>{kForty, kOne, kForty} << QStringList{"2", "1", "28"}
        << QStringList{"甲2", "丙一", "甲28"};
    QTest::newRow("another class counts from the next tick")
        << QList<int>{kForty, kOtherForty} << QStringList{"2", "28"}
        << QStringList{"甲2", "乙28"};
    QTest::newRow("size 0 shows the rows of 0 and 1")
        << QList<int>{kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero}
        << QStringList{"1", "1", "0", "0", "1", "0", "0", "0"}
        << QStringList{"丁一", "丁一", "丁零", "丁零", "丁一", "丁零", "丁零", "丁零"};
    QTest::newRow("no roster file") << QList<int>{kNoFile, kNoFile, kNoFile, kNoFile}
                                    << QStringList{"1", "1", "0", "0"}
                                    << QStringList{"", "", "", ""};
    QTest::newRow("empty item") << QList<int>{kEmptyItem, kEmptyItem}
                                << QStringList{"1", "1"} << QStringList{"", ""};
  }

  void eachTickShowsTheNextDrawOfTheClassChosenThen() {
    QFETCH(QList<int>, classes);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, names);
    for (qsizetype tick = 0; tick < classes.size(); ++tick) {
      ChooseClass(classes[tick]);
      QCOMPARE(qv::test::MainControl<QComboBox>(win::kClassBox)->currentIndex(), classes[tick]);
      win::OnDrawTimerTick();
      QCOMPARE(Shown(win::kNumberLabel), numbers[tick]);
      QCOMPARE(Shown(win::kNameLabel), names[tick]);
      QCOMPARE(qv::windows::CurrentNumberText, numbers[tick].toStdString());
    }
  }

  void theButtonStartsTheTicksAndStopLeavesTheLastDraw() {
    ChooseClass(kForty);
    ClickControl(win::kStartButton);
    QTRY_VERIFY(!Shown(win::kNumberLabel).isEmpty());
    const QString first = Shown(win::kNumberLabel);
    QTRY_VERIFY(Shown(win::kNumberLabel) != first);

    ClickControl(win::kStartButton);
    QVERIFY(!qv::test::MainWindow()->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive());
    const QString number = QString::fromStdString(qv::windows::CurrentNumberText);
    QCOMPARE(Shown(win::kNumberLabel), number);
    QCOMPARE(Shown(win::kNameLabel), "甲" + number);
    QCOMPARE(Shown(win::kStartButton), QStringLiteral("开始"));
  }
};

QTEST_MAIN(DrawTest)
#include "draw_test.moc"
