// The class set-up window: its layout and focus, the checks of a save, what a
// save writes, the answer No to the restart question, saves that fail, and
// the main window behind it while it is open.

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/module.h"
#include "roster/class_list.h"
#include "roster/data_paths.h"
#include "runtime/fonts.h"
#include "text/encoding.h"
#include "windows/globals.h"
#include "windows/main_window_driver.h"
#include "windows/program_folder.h"
#include "windows/register_windows.h"
#include "windows/setup_window_driver.h"

namespace fs = std::filesystem;
namespace win = qv::windows;
using qv::test::BoxAnswerer;
using qv::test::ContentOf;
using qv::test::Fill;
using qv::test::PasteInto;
using qv::test::SetupControl;
using qv::test::SetupSession;
using qv::test::SetupWindow;
using qv::test::ShownInSetup;
using qv::test::WithSetupWindow;
using qv::text::Gbk;

namespace {

constexpr const char* kMissingText = "请确保班级名、班级人数和学号信息已填写！";
constexpr const char* kQuestionText = "设置成功，需要重启程序才能看到效果，是否重启？";
constexpr const char* kNoteText = "您取消了重启操作，如需要看到效果，请手动重启！";

// Bytes that are not valid GBK become "?", so they fail the comparison instead of matching.
std::string Utf8Of(const std::string& gbk) { return qv::text::GbkToUtf8(gbk).value_or("?"); }

// The listed class names in stored order, turned into UTF-8 to compare with the test's literals.
std::vector<std::string> ListedClasses() {
  std::vector<std::string> names;
  for (const std::string& name : qv::roster::ReadClassList()) names.push_back(Utf8Of(name));
  return names;
}

// The bytes a save writes for the class size and the pasted rows (UTF-8 here).
std::string ClassFile(const std::string& size, const std::string& roster) {
  // The size and roster go in exactly as given, so callers pass the roster in its stored form,
  // with = and CRLF. The whole text is then encoded as GBK, because ReadDataFile returns raw
  // bytes. For example, ClassFile("40", "1=张三") ends in "[学号数据]\r\n1=张三".
  return Gbk("[程序配置]\r\n班级人数=" + size + "\r\n第一次运行=false\r\n\r\n[学号数据]\r\n" +
             roster);
}

// The runs of rows of a picture that hold ink (anything darker than a pale
// background), as (first row, height).
std::vector<std::pair<int, int>> InkBands(const QImage& picture) {
  // Consecutive ink rows lengthen the last band, and a pale row ends it. Ink in rows 3–10 and
  // 15–22 gives {(3,8), (15,8)}.
  std::vector<std::pair<int, int>> bands;
  bool inBand = false;
  for (int y = 0; y < picture.height(); ++y) {
    bool ink = false;
    // A row is ink as soon as any pixel's green channel falls below 160; the scan of that row
    // stops there.
    for (int x = 0; x < picture.width() && !ink; ++x) ink = qGreen(picture.pixel(x, y)) < 160;
    if (ink && !inBand) bands.emplace_back(y, 0);
    if (ink) ++bands.back().second;
    inBand = ink;
  }
  return bands;
}

}  // namespace

class SetupWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qv::test::ProgramFolder> folder_;

  // nullopt once the data folder is removed. The lock file is left out, so a lock taken by a
  // refused save does not count as a write.
  qv::test::FolderContent DataFolder() const { return ContentOf(folder_->dataFolder()); }

  // A save refused or failed: one error box, nothing written, and the window
  // still open with what was entered.
  void CheckRefused(const std::function<void()>& enter, const std::string& title,
                    const std::string& textPart) {
    // Taken before the window opens, so anything the save writes shows up as a difference.
    const qv::test::FolderContent before = DataFolder();
    // Answers No to any question box. A refused save is expected to show only an OK box, as
    // checked below.
    BoxAnswerer answerer;
    std::string nameBefore;
    std::string nameAfter;
    const auto session = WithSetupWindow([&] {
      enter();
      // Read just before and just after the click, to show that a refused save keeps what was
      // entered.
      nameBefore = ShownInSetup(win::kClassNameBox);
      qv::test::ClickSave();
      nameAfter = ShownInSetup(win::kClassNameBox);
    });
    QCOMPARE(session, SetupSession::LeftOpen);
    QCOMPARE(answerer.titles(), std::vector<std::string>{title});
    // QCOMPARE returns from this method on failure, so front() is reached only when exactly one
    // box was seen.
    const qv::test::SeenBox& box = answerer.seen().front();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY2(box.text.find(textPart) != std::string::npos, box.text.c_str());
    QCOMPARE(nameAfter, nameBefore);
    QVERIFY(DataFolder() == before);
  }

  // A save that gets through to the restart question, answered No: the
  // titles of the boxes shown, once the window has closed itself.
  std::vector<std::string> SaveAnsweringNo(const std::function<void()>& enter) {
    BoxAnswerer answerer(QMessageBox::No);
    const SetupSession session = WithSetupWindow([&] {
      enter();
      qv::test::ClickSave();
    });
    // A sentinel title that makes the caller's comparison fail with a readable reason when the
    // window stayed open or never ran.
    if (session != SetupSession::ClosedByItself) return {"the window did not close itself"};
    return answerer.titles();
  }

 private slots:
  void initTestCase() {
    // Fonts are installed before any window opens; the family of the hint is checked in
    // opensCentredWithItsControlsInPlace.
    qv::runtime::InstallFonts();
    win::RegisterProgramWindows();
  }

  void init() {
    folder_ = std::make_unique<qv::test::ProgramFolder>();
    folder_->MakeDataFolder();
  }

  void cleanup() {
    qv::test::DestroyClosingWindows();
    folder_.reset();
  }

  void opensCentredWithItsControlsInPlace() {
    struct Expected {
      std::string_view name;
      QRect place;
      int pixelSize;  // 0: no font of its own (the skin's, or the default checked below)
      const char* text;
    };
    // Geometry is relative to the window. A pixelSize of 0 skips the font check, and text is what
    // ShownInSetup returns in UTF-8.
    const Expected controls[] = {
        {win::kClassNameBox, {103, 40, 100, 25}, 16, ""},
        {win::kClassNameCaption, {27, 39, 72, 24}, 19, "班级名："},
        {win::kSaveClassButton, {63, 352, 82, 32}, 0, "确认"},
        {win::kSetupHintLabel, {4, 323, 200, 25}, 0,
         "提示：请确保excel中的项目是学号在左，姓名在右。请不要复制标题行！"},
        {win::kRosterBox, {7, 126, 196, 192}, 16, ""},
        {win::kClassSizeBox, {103, 69, 100, 25}, 16, ""},
        {win::kRosterCaption, {11, 101, 77, 24}, 19, "学号信息"},
        {win::kClassSizeCaption, {8, 67, 87, 24}, 19, "班级人数："},
    };
    const auto session = WithSetupWindow([&] {
      QWidget* window = SetupWindow();
      QCOMPARE(window->size(), QSize(209, 389));
      QCOMPARE(window->windowTitle(), QString());
      const QRect screen = QGuiApplication::primaryScreen()->geometry();
      // Centred by integer halves. On a 1920×1080 screen this gives (855, 345).
      QCOMPARE(window->pos(), QPoint((screen.width() - 209) / 2, (screen.height() - 389) / 2));
      for (const Expected& expected : controls) {
        const QWidget* control = SetupControl(expected.name);
        QVERIFY2(control != nullptr, expected.name.data());
        QCOMPARE(control->geometry(), expected.place);
        QCOMPARE(ShownInSetup(expected.name), std::string(expected.text));
        if (expected.pixelSize > 0) QCOMPARE(control->font().pixelSize(), expected.pixelSize);
      }
      const auto* hint = SetupControl<QLabel>(win::kSetupHintLabel);
      QVERIFY(hint->wordWrap());
      const QFontInfo hintFont(hint->font());
      QCOMPARE(hintFont.family(), QStringLiteral("AR PL UMing CN"));
      QCOMPARE(hintFont.pixelSize(), 12);
      QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(255, 0, 0));
      QVERIFY(SetupControl<QPlainTextEdit>(win::kRosterBox)->lineWrapMode() !=
              QPlainTextEdit::NoWrap);
      QCOMPARE(SetupControl<QLineEdit>(win::kClassNameBox)->alignment() & Qt::AlignHCenter,
               Qt::AlignHCenter);
    });
    QCOMPARE(session, SetupSession::LeftOpen);
  }

  // The hint wraps onto a second line 12 pixels below the first, and its 25
  // pixels hold both lines whole: two bands of ink of the same height.
  void theHintShowsBothOfItsLinesWhole() {
    std::vector<std::pair<int, int>> bands;
    const auto session = WithSetupWindow([&] {
      // grab() renders only the hint label, so the bands are measured against its own 25-pixel
      // height.
      bands = InkBands(SetupControl(win::kSetupHintLabel)->grab().toImage());
    });
    QCOMPARE(session, SetupSession::LeftOpen);
    QCOMPARE(bands.size(), std::size_t{2});
    QCOMPARE(bands[1].first - bands[0].first, 12);
    QCOMPARE(bands[1].second, bands[0].second);
    QVERIFY(bands[1].first + bands[1].second <= 25);
  }

  void tabWalksNameSizeRosterAndTypesNoTab() {
    std::vector<QWidget*> focus;
    QWidget* focusAfterRoster = nullptr;
    std::string roster;
    const auto session = WithSetupWindow([&] {
      // The focus when the window opens, followed by the focus after each of two Tabs, must be
      // name, size, roster.
      focus.push_back(QApplication::focusWidget());
      for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focus.push_back(QApplication::focusWidget());
      }
      // A third Tab, from the roster, must move the focus out of the box rather than type a tab
      // character. The empty roster checked at the end shows no tab was typed.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      focusAfterRoster = QApplication::focusWidget();
      roster = ShownInSetup(win::kRosterBox);
      QCOMPARE(focus, (std::vector<QWidget*>{SetupControl(win::kClassNameBox),
                                             SetupControl(win::kClassSizeBox),
                                             SetupControl(win::kRosterBox)}));
      QVERIFY(focusAfterRoster != SetupControl(win::kRosterBox));
    });
    QCOMPARE(session, SetupSession::LeftOpen);
    QCOMPARE(roster, std::string());
  }

  void requiredFieldsAreCheckedBeforeAnythingIsWritten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("missing");
    QTest::newRow("all empty") << "" << "" << "" << true;
    QTest::newRow("name empty") << "" << "40" << "1\t张三" << true;
    QTest::newRow("size empty") << "三年二班" << "" << "1\t张三" << true;
    QTest::newRow("roster empty") << "三年二班" << "40" << "" << true;
    // Only empty boxes count as missing. Blanks and a lone line break pass, and the roster "\r\n"
    // is saved as one CRLF.
    QTest::newRow("blanks and a line break are content") << " " << " " << "\r\n" << false;
  }

  void requiredFieldsAreCheckedBeforeAnythingIsWritten() {
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QString, rows);
    QFETCH(bool, missing);
    const auto enter = [&] {
      Fill(name.toStdString(), size.toStdString(), rows.toStdString());
    };
    if (missing) {
      CheckRefused(enter, "有未填写项目", kMissingText);
      return;
    }
    QCOMPARE(SaveAnsweringNo(enter), (std::vector<std::string>{"设置成功", "取消重启"}));
    QCOMPARE(ListedClasses(), std::vector<std::string>{name.toStdString()});
    QCOMPARE(folder_->ReadDataFile(name.toStdString() + ".ini"),
             ClassFile(size.toStdString(), "\r\n"));
  }

  void classNamesThatAreNoPlainFileNameAreRefused_data() {
    QTest::addColumn<QString>("name");
    // Each row puts a character that Windows file names forbid, or a control character, between
    // "三年" and "班". The row is named by the character's code in hex.
    for (const char* forbidden : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|", "\t", "\x1f"}) {
      QTest::addRow("holds 0x%02x", static_cast<unsigned>(*forbidden))
          << QString::fromUtf8("三年" + std::string(forbidden) + "班");
    }
    // Device names are refused whatever their case, such as prn and Aux.
    for (const char* name : {".", "..", "CON", "prn", "Aux", "NUL"}) {
      QTest::newRow(name) << QString::fromUtf8(name);
    }
    for (int n = 1; n <= 9; ++n) {
      QTest::addRow("COM%d", n) << QStringLiteral("COM%1").arg(n);
      // Odd n uses lower case and even n upper case, so n=1 gives lpt1 and n=2 gives LPT2.
      QTest::addRow("%s%d", n % 2 ? "lpt" : "LPT", n)
          << (n % 2 ? QStringLiteral("lpt%1") : QStringLiteral("LPT%1")).arg(n);
    }
    QTest::newRow("steps up a folder") << "..\\三年二班";
  }

  void classNamesThatAreNoPlainFileNameAreRefused() {
    QFETCH(QString, name);
    CheckRefused([&] { Fill(name.toStdString(), "40", "1\t张三"); }, "班级名无效",
                 "班级名不能用作文件名");
  }

  void classNamesThatArePlainFileNamesAreSaved_data() {
    QTest::addColumn<QString>("name");
    // Near misses that must be saved: an all-blank name, COM10 and LPT0 outside the 1–9 device
    // range, and the = and brackets of ini syntax.
    for (const char* name : {"   ", "COM10", "三年二班", "a=b", "[1班]", "LPT0"}) {
      QTest::newRow(name) << QString::fromUtf8(name);
    }
  }

  void classNamesThatArePlainFileNamesAreSaved() {
    QFETCH(QString, name);
    QCOMPARE(SaveAnsweringNo([&] { Fill(name.toStdString(), "40", "1\t张三"); }),
             (std::vector<std::string>{"设置成功", "取消重启"}));
    QCOMPARE(ListedClasses(), std::vector<std::string>{name.toStdString()});
    QCOMPARE(folder_->ReadDataFile(name.toStdString() + ".ini"), ClassFile("40", "1=张三"));
  }

  void textThatGbkCannotHoldIsRefusedNamingItsBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("class name") << QString::fromUtf8(win::kClassNameBox) << "班级名";
    QTest::newRow("class size") << QString::fromUtf8(win::kClassSizeBox) << "班级人数";
    QTest::newRow("roster") << QString::fromUtf8(win::kRosterBox) << "学号信息";
  }

  void textThatGbkCannotHoldIsRefusedNamingItsBox() {
    QFETCH(QString, box);
    QFETCH(QString, caption);
    CheckRefused(
        [&] {
          Fill("三年二班", "40", "1\t张三");
          // Hangul goes in through an input-method commit, since it is not ASCII. The test expects
          // GBK to lack it, and the error to name the box's caption in Chinese quotes.
          qv::test::TypeInto(box.toStdString(), "한");
        },
        "有无法保存的字符", "“" + caption.toStdString() + "”");
  }

  void aPastedRosterIsSavedWithItsTabsAsEqualSigns_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    // Tabs become =, and bare LF becomes CRLF. Empty lines, blanks around cells and a third cell
    // all survive, as the third row shows.
    QTest::newRow("CR LF rows") << "1\t张三\r\n2\t李四\r\n" << "1=张三\r\n2=李四\r\n";
    QTest::newRow("LF rows, no last line end") << "1\t张三\n2\t李四" << "1=张三\r\n2=李四";
    QTest::newRow("three cells, blanks, empty line")
        << "1\t张三\t备注\n\n 2 \t 李四 \n" << "1=张三=备注\r\n\r\n 2 = 李四 \r\n";
  }

  void aPastedRosterIsSavedWithItsTabsAsEqualSigns() {
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    QCOMPARE(SaveAnsweringNo([&] {
               qv::test::TypeInto(win::kClassNameBox, "三年二班");
               // The size is typed with blanks around it and is stored with them, as " 40 ".
               qv::test::TypeInto(win::kClassSizeBox, " 40 ");
               PasteInto(win::kRosterBox, pasted.toStdString());
             }),
             (std::vector<std::string>{"设置成功", "取消重启"}));
    const std::string file = ClassFile(" 40 ", stored.toStdString());
    QCOMPARE(folder_->ReadDataFile("三年二班.ini"), file);
    QCOMPARE(ListedClasses(), std::vector<std::string>{"三年二班"});
    // These globals hold the GBK roster and the whole class file of the last save; both must match
    // what was written.
    QCOMPARE(qv::windows::RosterText, Gbk(stored.toStdString()));
    QCOMPARE(qv::windows::ClassFileText, file);
  }

  void theOneLineBoxesKeepOnlyTheFirstLineOfAPaste() {
    // The one-line boxes keep only the first line of a multi-line paste, while the roster keeps
    // its row.
    QCOMPARE(SaveAnsweringNo([] { Fill("三年二班\r\n四年一班\r\n", "40\r\n", "1\t张三"); }),
             (std::vector<std::string>{"设置成功", "取消重启"}));
    QCOMPARE(ListedClasses(), std::vector<std::string>{"三年二班"});
    QCOMPARE(folder_->ReadDataFile("三年二班.ini"), ClassFile("40", "1=张三"));
  }

  void noClosesTheWindowAfterTheNoteAndASecondSaveReplacesTheRoster() {
    BoxAnswerer answerer(QMessageBox::No);
    const auto session = WithSetupWindow([] {
      Fill("三年二班", "40", "1\t张三\r\n2\t李四\r\n");
      qv::test::ClickSave();
    });
    // After No, the note box is answered with OK, and then the window closes on its own.
    QCOMPARE(session, SetupSession::ClosedByItself);
    QCOMPARE(answerer.seen().size(), std::size_t{2});
    const qv::test::SeenBox& question = answerer.seen()[0];
    QCOMPARE(question.text, std::string(kQuestionText));
    QCOMPARE(question.icon, QMessageBox::Information);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    const qv::test::SeenBox& note = answerer.seen()[1];
    QCOMPARE(note.text, std::string(kNoteText));
    QCOMPARE(note.icon, QMessageBox::Information);
    QCOMPARE(note.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Both boxes appeared while the set-up window was still visible behind them.
    QVERIFY(question.setupWindowShown && note.setupWindowShown);

    // Opened again: empty boxes, the focus in the class name; a second save
    // lists the class again and replaces its roster.
    std::vector<std::string> shown;
    const auto reopened = WithSetupWindow([&] {
      for (std::string_view box : {win::kClassNameBox, win::kClassSizeBox, win::kRosterBox}) {
        shown.push_back(ShownInSetup(box));
      }
      QCOMPARE(QApplication::focusWidget(), SetupControl(win::kClassNameBox));
      Fill("三年二班", "2", "1\t王五\r\n");
      qv::test::ClickSave();
    });
    QCOMPARE(reopened, SetupSession::ClosedByItself);
    QCOMPARE(shown, (std::vector<std::string>{"", "", ""}));
    // The second save appends the name again, so the list holds it twice.
    QCOMPARE(ListedClasses(), (std::vector<std::string>{"三年二班", "三年二班"}));
    // The roster and size are replaced whole: 王五 and 2, with no trace of 张三 or 李四.
    QCOMPARE(folder_->ReadDataFile("三年二班.ini"), ClassFile("2", "1=王五\r\n"));
  }

  void aSaveThatCannotBeWrittenLeavesNoHalfSavedClass_data() {
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<QString>("unwritten");
    QTest::newRow("roster file is a folder") << "roster folder" << "三年二班.ini";
    QTest::newRow("roster file is read-only") << "roster read-only" << "三年二班.ini";
    QTest::newRow("data folder gone") << "no data folder" << "三年二班.ini";
    QTest::newRow("class list is a folder") << "list folder" << "config.ini";
    QTest::newRow("class list is a folder, roster saved before")
        << "list folder, old roster" << "config.ini";
    QTest::newRow("another copy keeps on saving") << "locked" << "config.ini";
    QTest::newRow("class list cut by a NUL") << "list with a NUL" << "config.ini";
    QTest::newRow("UTF-8 class list that GBK cannot carry") << "list with an emoji"
                                                             << "config.ini";
  }

  void aSaveThatCannotBeWrittenLeavesNoHalfSavedClass() {
    QFETCH(QString, arrangement);
    QFETCH(QString, unwritten);
    const fs::path data = folder_->dataFolder();
    if (arrangement == "roster folder") fs::create_directory(data / "三年二班.ini");
    if (arrangement == "roster read-only" || arrangement == "list folder, old roster") {
      folder_->WriteDataFile("三年二班.ini", ClassFile("1", "1=旧"));
    }
    if (arrangement == "roster read-only") {
      // Only the write bits are removed, so the old file can still be read and compared unchanged.
      fs::permissions(data / "三年二班.ini", fs::perms::owner_write | fs::perms::group_write |
                                                fs::perms::others_write,
                      fs::perm_options::remove);
    }
    if (arrangement.startsWith("list folder")) fs::create_directory(data / "config.ini");
    // The data folder is still empty from init, so remove can delete it.
    if (arrangement == "no data folder") fs::remove(data);
    if (arrangement == "list with a NUL") {
      using namespace std::string_literals;
      // The s suffix keeps the embedded NUL; without it the literal would end at \0.
      folder_->WriteDataFile("config.ini", qv::test::ClassListFile("一班|\0二班|"s));
    }
    if (arrangement == "list with an emoji") {
      // The file starts with the UTF-8 byte-order mark, and the emoji in the name cannot be
      // written as GBK.
      folder_->WriteDataFile("config.ini", "\xEF\xBB\xBF[程序配置]\r\n班级名=一班😀|\r\n");
    }
    std::optional<qv::platform::FolderLock> otherCopysSave;
    if (arrangement == "locked") {
      // Holds the data folder's lock for the rest of the test, as another copy in the middle of a
      // save would. The save then fails on config.ini.
      otherCopysSave.emplace(qv::roster::DataFolderPath(), std::chrono::milliseconds(0));
    }

    // The message gives the full path, for example "…班级没有保存：无法写入文件“<executable
    // folder>\数据\三年二班.ini”".
    CheckRefused([] { Fill("三年二班", "40", "1\t张三"); }, "保存失败",
                 "班级没有保存：无法写入文件“" +
                     Utf8Of(qv::platform::ExecutableFolder()) + "\\数据\\" +
                     unwritten.toStdString() + "”");
  }

  void aDrawRunsOnWhileTheWindowIsOpenAndTheMainWindowTakesNoClicks() {
    std::string rows;
    // Forty rows of the form "1=名1", so every number shown must be paired with 名 followed by the
    // same number.
    for (int number = 1; number <= 40; ++number) {
      rows += std::to_string(number) + "=名" + std::to_string(number) + "\r\n";
    }
    folder_->WriteDataFile("config.ini", qv::test::ClassListFile("三年二班|"));
    folder_->WriteDataFile("三年二班.ini", ClassFile("40", rows));
    qv::runtime::LoadStartupWindow(win::kMainWindow);
    QVERIFY(QTest::qWaitForWindowExposed(qv::test::MainWindow()));
    qv::test::ChooseClass(0);
    qv::test::ClickControl(win::kStartButton);
    // A period of 10 shows the draw is running before the set-up window opens.
    QCOMPARE(qv::test::DrawPeriod(), 10);

    std::set<QString> numbersShown;
    QStringList mismatches;
    int periodAfterClick = -1;
    QString captionAfterClick;
    // The steps run in order inside the set-up window's modal loop, and a step that returns false
    // is tried again later.
    qv::test::LoopScript script({
        [] { return SetupWindow() != nullptr && QTest::qWaitForWindowActive(SetupWindow()); },
        [&] {
          const QString number = qv::test::Shown(win::kNumberLabel);
          const QString name = qv::test::Shown(win::kNameLabel);
          if (number.isEmpty()) return false;  // no tick yet
          if (name != "名" + number) mismatches.append(number + " " + name);
          numbersShown.insert(number);
          // Four different numbers show that the draw keeps ticking behind the modal window.
          return numbersShown.size() >= 4;
        },
        [&] {
          // This click reaches the main window through the window system while it is blocked. The
          // period and the "停止" caption must stay unchanged.
          qv::test::ClickControl(win::kStartButton);
          periodAfterClick = qv::test::DrawPeriod();
          captionAfterClick = qv::test::Shown(win::kStartButton);
          qv::test::PressEscape(SetupWindow());
          return true;
        },
    });
    // The settings click starts the modal loop in which the script runs.
    qv::test::ClickControl(win::kSettingsButton);  // returns once the set-up window has gone
    QVERIFY(script.Done());
    QVERIFY(SetupWindow() == nullptr);
    QCOMPARE(mismatches, QStringList());
    QCOMPARE(periodAfterClick, 10);
    QCOMPARE(captionAfterClick, QStringLiteral("停止"));

    qv::test::ClickControl(win::kStartButton);
    // Once the set-up window has gone, the same click stops the draw, and the period drops to 0.
    QCOMPARE(qv::test::DrawPeriod(), 0);
  }
};

QTEST_MAIN(SetupWindowTest)
#include "setup_window_test.moc"
