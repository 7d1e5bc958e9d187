// The timed draw: the numbers and names the ticks show, class by class, and a
// draw started and stopped with the button.

#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/test_files.h"
#include "roster/roster_file.h"
#include "runtime/layout_registry.h"
#include "support/loop_script.h"
#include "support/open_watch.h"
#include "support/unicode_files.h"
#include "text/encoding.h"
#include "text/random.h"
#include "windows/draw.h"
#include "windows/globals.h"
#include "windows/main_window_driver.h"
#include "windows/program_folder.h"

namespace fs = std::filesystem;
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
  // Each row is a number, a tab and a name, ended by CR LF. For prefix "甲" and size 2 the text is
  // "1\t甲1\r\n2\t甲2\r\n". A size of 0 or less gives an empty string.
  std::string rows;
  for (int number = 1; number <= size; ++number) {
    rows += std::to_string(number) + "\t" + prefix + std::to_string(number) + "\r\n";
  }
  return rows;
}

// Size and rows are turned into GBK first, and then the roster code builds the class file from
// them, so the fixture takes the same path as rows pasted into the program.
std::string ClassFileText(const std::string& size, const std::string& pastedRows) {
  return qv::roster::ComposeClassFileText(Gbk(size),
                                          qv::roster::RosterTextFromPasted(Gbk(pastedRows)));
}

// The roster is written to the data folder as "<name>.ini", the file that a class list entry of
// that name refers to.
void WriteClass(const qv::test::ProgramFolder& folder, const std::string& name,
                const std::string& size, const std::string& pastedRows) {
  folder.WriteDataFile(name + ".ini", ClassFileText(size, pastedRows));
}

// Missing parent folders are created first, because the hostile-entry test writes into folders
// such as 外面 that do not exist yet.
void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  qv::test::Put(file, bytes);
}

// ru_maxrss is the process's peak resident size, so two readings only differ by growth past the
// earlier peak. On Linux it is counted in kilobytes.
long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

class DrawTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qv::test::ProgramFolder> folder_;

 private slots:
  // Registered once for the whole run, before any init loads the main window from that layout.
  void initTestCase() { rt::RegisterWindowLayout(win::MainWindowLayout()); }

  void init() {
    // Each test gets a fresh program folder, which cleanup removes after the windows are gone.
    folder_ = std::make_unique<qv::test::ProgramFolder>();
    // "甲|乙|丙|丁|戊||" gives six items: the five names and one empty item. These are indices 0 to 5
    // of Class, with kEmptyItem last.
    folder_->WriteDataFile("config.ini", qv::test::ClassListFile("甲|乙|丙|丁|戊||"));
    WriteClass(*folder_, "甲", "40", NumberedRows("甲", 40));
    WriteClass(*folder_, "乙", "40", NumberedRows("乙", 40));
    WriteClass(*folder_, "丙", "1", "1\t丙一\r\n");
    // 丁 declares size 0 but lists rows 0 and 1, and its last row has no line ending.
    WriteClass(*folder_, "丁", "0", "0\t丁零\r\n1\t丁一");
    // 戊 is listed without a roster file.
    rt::LoadStartupWindow(win::kMainWindow);
    // The thread's generator is reset after the window loads, so every test draws the same
    // sequence. The fixed numbers in the data rows depend on this.
    qv::text::ThreadRandomGenerator() = qv::text::RandomGenerator{};
  }

  void cleanup() {
    // Windows are destroyed before the folder, the reverse of init's order.
    qv::test::DestroyClosingWindows();
    folder_.reset();
  }

  void eachTickShowsTheNextDrawOfTheClassChosenThen_data() {
    QTest::addColumn<QList<int>>("classes");  // the class chosen before each tick
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("names");
    // Eight ticks on one class. The repeated 39 shows that a draw may repeat the number before it.
    QTest::newRow("a class of 40")
        << QList<int>{kForty, kForty, kForty, kForty, kForty, kForty, kForty, kForty}
        << QStringList{"2", "28", "15", "21", "10", "5", "39", "39"}
        << QStringList{"甲2", "甲28", "甲15", "甲21", "甲10", "甲5", "甲39", "甲39"};
    // 丙 shows its single row, and 甲 then continues with 28, the value that the first row's second
    // tick gives. So the tick on a class of size 1 uses up no random value.
    QTest::newRow("classes of 40, 1, 40: a class of 1 draws nothing")
        << QList<int>{kForty, kOne, kForty} << QStringList{"2", "1", "28"}
        << QStringList{"甲2", "丙一", "甲28"};
    // The sequence carries over the switch: the second tick still gives 28, now shown with 乙's
    // name.
    QTest::newRow("another class counts from the next tick")
        << QList<int>{kForty, kOtherForty} << QStringList{"2", "28"}
        << QStringList{"甲2", "乙28"};
    // With size 0, only the rows numbered 0 and 1 ever show.
    QTest::newRow("size 0 shows the rows of 0 and 1")
        << QList<int>{kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero}
        << QStringList{"1", "1", "0", "0", "1", "0", "0", "0"}
        << QStringList{"丁一", "丁一", "丁零", "丁零", "丁一", "丁零", "丁零", "丁零"};
    // Without a roster file the numbers follow the size-0 pattern of 1, 1, 0, 0 and the names stay
    // empty.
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
      // ChooseClass only presses arrow keys and can stop short of the index, so the choice is
      // checked before each tick.
      QCOMPARE(qv::test::MainControl<QComboBox>(win::kClassBox)->currentIndex(), classes[tick]);
      // The timer's handler is called directly rather than waited for, so exactly one draw happens
      // per step.
      win::OnDrawTimerTick();
      QCOMPARE(Shown(win::kNumberLabel), numbers[tick]);
      QCOMPARE(Shown(win::kNameLabel), names[tick]);
      // The global number text must agree with the label. The stop test reads it to check the last
      // draw.
      QCOMPARE(qv::windows::CurrentNumberText, numbers[tick].toStdString());
    }
  }

  // The class list is edited by hand and copied between machines. An entry
  // that is no plain file name, or whose file is no regular file of a sane
  // size, draws as a class without a roster file: nothing outside 数据 is
  // opened for it, nor its own entry in 数据, the tick comes back, and the
  // memory stays small.
  void hostileEntriesDrawAsClassesWithoutARosterFile_data() {
    using namespace std::string_literals;
    QTest::addColumn<QByteArray>("listed");  // UTF-8; <root> is the test's folder
    QTest::addColumn<QString>("item");       // what the drop-down shows
    const auto row = [](const char* what, const std::string& listed, const QString& item) {
      QTest::newRow(what) << QByteArray::fromStdString(listed) << item;
    };
    row("up to the program's folder", "..\\秘密", "..\\秘密");
    row("up one folder", "..\\外面\\秘密", "..\\外面\\秘密");
    row("up two folders", "..\\..\\外面\\秘密", "..\\..\\外面\\秘密");
    row("slashes", "../../外面/秘密", "../../外面/秘密");
    row("absolute", "<root>\\外面\\秘密", "<root>\\外面\\秘密");
    row("a drive", "C:\\外面\\秘密", "C:\\外面\\秘密");
    // Kept, the NUL would end the path on its way to the file system and
    // open a file of any extension.
    row("a NUL after the name", "..\\外面\\note.txt\0x"s, "..\\外面\\note.txt");
    // The FIFO, the device link and the oversized file are made in the test body. An open of a
    // FIFO for reading blocks until a writer appears.
    row("a FIFO", "管道", "管道");
    row("a link to a device", "零", "零");
    row("a file past the read bound", "大", "大");
  }

  void hostileEntriesDrawAsClassesWithoutARosterFile() {
    QFETCH(QByteArray, listed);
    QFETCH(QString, item);
    qv::test::DestroyClosingWindows();
    folder_.reset();
    // Nesting the program in 程序 separates root from the program folder, so entries that climb with
    // ".." have real folders to reach.
    folder_ = std::make_unique<qv::test::ProgramFolder>("程序");
    const fs::path& root = folder_->root();
    const fs::path& program = folder_->path();
    // Its rows name 外面1 to 外面40, so any name shown would mean an outside file was read.
    const std::string secret = ClassFileText("40", NumberedRows("外面", 40));
    const std::vector<fs::path> outside = {program, program / "外面", root, root / "外面"};
    for (const fs::path& folder : outside) WriteFile(folder / "秘密.ini", secret);
    WriteFile(program / "外面" / "note.txt", secret);
    folder_->MakeDataFolder();
    QCOMPARE(mkfifo((folder_->dataFolder() / "管道.ini").c_str(), 0600), 0);
    // /dev/zero never ends, so reading it to the end would not return.
    fs::create_symlink("/dev/zero", folder_->dataFolder() / "零.ini");
    folder_->WriteDataFile("大.ini", secret);
    // One byte past kMaxReadFileSize. resize_file pads the file with zero bytes.
    fs::resize_file(folder_->dataFolder() / "大.ini", qv::platform::kMaxReadFileSize + 1);

    std::string entry = Gbk(listed.toStdString());
    // "<root>" is 6 characters. The entry gets root's GBK path, and the expected item gets the
    // same path with backslashes.
    if (const std::size_t at = entry.find("<root>"); at != std::string::npos) {
      entry.replace(at, 6, qv::test::GbkPath(root));
      item.replace("<root>", QString::fromStdString(root.string()).replace('/', '\\'));
    }
    // A single entry with a trailing bar, so the drop-down holds exactly one item.
    folder_->WriteDataFile("config.ini", Gbk("[程序配置]\r\n班级名=") + entry + "|\r\n");
    rt::LoadStartupWindow(win::kMainWindow);
    qv::text::ThreadRandomGenerator() = qv::text::RandomGenerator{};
    ChooseClass(0);
    QCOMPARE(Shown(win::kClassBox), item);

    std::vector<fs::path> watched = outside;
    watched.push_back(folder_->dataFolder());
    qv::test::OpenWatch watch(watched);
    // The memory baseline is taken after loading, so only the ticks' growth counts.
    const long memoryBefore = PeakMemoryKb();
    // These are the same numbers as the "no roster file" row of the tick test.
    for (const char* number : {"1", "1", "0", "0"}) {
      win::OnDrawTimerTick();
      QCOMPARE(Shown(win::kNumberLabel), QString(number));
      QCOMPARE(Shown(win::kNameLabel), QString());
    }
    const long grownKb = PeakMemoryKb() - memoryBefore;
    // The bound is 16 MB (16 × 1024 kB).
    QVERIFY2(grownKb < 16 * 1024, qPrintable(QString("grew by %1 kB").arg(grownKb)));
    QStringList opened;
    for (const std::string& file : watch.Opened()) opened << QString::fromStdString(file);
    // Any file opened in a watched folder during the ticks is listed in the failure message.
    QVERIFY2(opened.isEmpty(), qPrintable(opened.join(", ")));
  }

  // A class list and roster that an editor saved as Unicode draw as their GBK
  // twins do: the same numbers, and the names converted.
  void aClassSavedAsUnicodeDrawsLikeItsGbkTwin_data() {
    QTest::addColumn<int>("form");  // of qv::test::kUnicodeForms
    // One data row for each entry of kUnicodeForms, named after that entry.
    for (int form = 0; form < static_cast<int>(std::size(qv::test::kUnicodeForms)); ++form) {
      QTest::newRow(qv::test::kUnicodeForms[form].name) << form;
    }
  }

  void aClassSavedAsUnicodeDrawsLikeItsGbkTwin() {
    QFETCH(int, form);
    const qv::test::UnicodeForm& unicode = qv::test::kUnicodeForms[form];
    qv::test::DestroyClosingWindows();
    folder_ = std::make_unique<qv::test::ProgramFolder>();
    folder_->WriteDataFile("config.ini", unicode.File(u"[程序配置]\r\n班级名=甲|\r\n"));
    // The roster is written directly as ini text with a size of 40 and rows "n=甲n", encoded in the
    // row's Unicode form.
    std::u16string roster = u"[程序配置]\r\n班级人数=40\r\n第一次运行=false\r\n\r\n[学号数据]\r\n";
    for (int number = 1; number <= 40; ++number) {
      const QString row = QString("%1=甲%1\r\n").arg(number);
      roster += row.toStdU16String();
    }
    folder_->WriteDataFile("甲.ini", unicode.File(roster));
    rt::LoadStartupWindow(win::kMainWindow);
    qv::text::ThreadRandomGenerator() = qv::text::RandomGenerator{};
    ChooseClass(0);
    QCOMPARE(Shown(win::kClassBox), QStringLiteral("甲"));
    // These are the first four draws of the GBK "a class of 40" row, with names converted from
    // Unicode.
    for (const char* number : {"2", "28", "15", "21"}) {
      win::OnDrawTimerTick();
      QCOMPARE(Shown(win::kNumberLabel), QString(number));
      QCOMPARE(Shown(win::kNameLabel), "甲" + QString(number));
    }
  }

  void theButtonStartsTheTicksAndStopLeavesTheLastDraw() {
    ChooseClass(kForty);
    ClickControl(win::kStartButton);
    // QTRY_VERIFY runs the event loop until the real timer has shown a first number.
    QTRY_VERIFY(!Shown(win::kNumberLabel).isEmpty());
    const QString first = Shown(win::kNumberLabel);
    // It keeps waiting until a later tick changes the number.
    QTRY_VERIFY(Shown(win::kNumberLabel) != first);

    // The second click stops the draw.
    ClickControl(win::kStartButton);
    QVERIFY(!qv::test::MainWindow()->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive());
    // Stopping keeps the last draw: both labels still agree with the global number text.
    const QString number = QString::fromStdString(qv::windows::CurrentNumberText);
    QCOMPARE(Shown(win::kNumberLabel), number);
    QCOMPARE(Shown(win::kNameLabel), "甲" + number);
    QCOMPARE(Shown(win::kStartButton), QStringLiteral("开始"));
  }
};

QTEST_MAIN(DrawTest)
#include "draw_test.moc"
