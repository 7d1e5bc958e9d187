// The main window: its layout, the class drop-down, the data folder at first
// start, starting and stopping the draw, and the windows it opens.

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "runtime/fonts.h"
#include "runtime/layout_registry.h"
#include "support/fake_program.h"
#include "support/loop_script.h"
#include "windows/globals.h"
#include "windows/main_window_driver.h"
#include "windows/program_folder.h"

namespace rt = qv::runtime;
namespace win = qv::windows;
using qv::test::ChooseClass;
using qv::test::ClickControl;
using qv::test::DrawPeriod;
using qv::test::MainControl;
using qv::test::MainWindow;
using qv::test::Shown;

namespace {

// Stand-ins for the two windows that the main window opens.
constexpr rt::WindowLayout kSetupStandIn{.name = win::kClassSetupWindow, .width = 209,
                                         .height = 389};
// Only the name and size are set, enough for the main window to open this window.
constexpr rt::WindowLayout kAboutStandIn{.name = win::kAboutWindow, .width = 300,
                                         .height = 200};

struct ShownBox {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// A step: reads the open message box, then presses its OK button.
qv::test::LoopScript::Step ReadAndAnswerBox(ShownBox& shown) {
  // The step handles the message box that opens during a click. Returning true marks the step as
  // done.
  return qv::test::AnswerBox([&shown](QMessageBox& box) {
    shown = {box.text(), box.windowTitle(), box.icon(), box.standardButtons()};
    // Pressing OK closes the box, which lets the click that opened it return.
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    return true;
  });
}

QStringList ItemsOf(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items.append(box.itemText(i));
  return items;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qv::test::ProgramFolder> folder_;

  // qWaitForWindowExposed returns false on timeout, which fails the test before geometry or
  // childAt is checked.
  void Open() {
    rt::LoadStartupWindow(win::kMainWindow);
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
  }

 private slots:
  void initTestCase() {
    // Fonts are installed before any window loads, so the controls can resolve the font family
    // checked below.
    rt::InstallFonts();
    rt::RegisterWindowLayout(win::MainWindowLayout());
    rt::RegisterWindowLayout(kSetupStandIn);
    rt::RegisterWindowLayout(kAboutStandIn);
  }

  void init() { folder_ = std::make_unique<qv::test::ProgramFolder>(); }

  void cleanup() {
    qv::test::DestroyClosingWindows();
    folder_.reset();
  }

  void opensCentredWithEachControlInPlace() {
    Open();
    QWidget* window = MainWindow();
    QCOMPARE(window->size(), QSize(380, 339));
    QCOMPARE(window->windowTitle(), QStringLiteral("Qorvalin"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer division centres the window. On a 1920×1080 screen the expected position is (770,
    // 370).
    QCOMPARE(window->pos(), QPoint((screen.width() - 380) / 2, (screen.height() - 339) / 2));

    struct Expected {
      std::string_view name;
      QRect place;
      int pixelSize;
      const char* text;
    };
    // Each control's expected geometry, font pixel size and initial text.
    const Expected controls[] = {
        {win::kAuthorLink, {320, 317, 54, 16}, 12, "作者信息"},
        {win::kClassBox, {169, 34, 143, 25}, 12, ""},
        {win::kClassCaption, {75, 34, 91, 24}, 19, "当前班级："},
        {win::kSettingsButton, {190, 285, 112, 48}, 20, "设置"},
        {win::kStartButton, {79, 285, 112, 48}, 20, "开始"},
        {win::kNameLabel, {37, 188, 306, 80}, 73, ""},
        {win::kNumberLabel, {62, 66, 256, 128}, 133, ""},
    };
    for (const Expected& expected : controls) {
      const QWidget* control = MainControl(expected.name);
      QVERIFY2(control != nullptr, expected.name.data());
      QCOMPARE(control->geometry(), expected.place);
      const QFontInfo font(control->font());
      QCOMPARE(font.family(), QStringLiteral("WenQuanYi Micro Hei"));
      QCOMPARE(font.pixelSize(), expected.pixelSize);
      QCOMPARE(Shown(expected.name), QString::fromUtf8(expected.text));
    }

    // Stacked in stored order, the first on top: Qt keeps the topmost last.
    QStringList stacking;
    for (const QObject* child : window->children()) {
      if (child->isWidgetType() && !child->objectName().isEmpty()) {
        // Prepending reverses Qt's bottom-to-top order of children, so the list reads from the top
        // control down.
        stacking.prepend(child->objectName());
      }
    }
    QCOMPARE(stacking, (QStringList{"超级链接框2", "班级名", "标签4", "设置按钮", "开始按钮",
                                    "标签_姓名", "标签_学号", "窗口EX1"}));
    // (100, 190) lies inside both the number label (y 66–193) and the name label (y 188–267). The
    // name label wins because it is stacked above.
    QCOMPARE(window->childAt(100, 190), MainControl(win::kNameLabel));
    // x = 190 is the start button's last column and the settings button's first. The settings
    // button, stacked higher, wins.
    QCOMPARE(window->childAt(190, 300), MainControl(win::kSettingsButton));

    // The drop-down is the only tab stop.
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Only the TabFocus bit is tested: it must be set on the drop-down and clear on every other
      // direct child.
      QCOMPARE(bool(child->focusPolicy() & Qt::TabFocus),
               child == MainControl(win::kClassBox));
    }
    for (std::string_view label : {win::kNameLabel, win::kNumberLabel}) {
      QCOMPARE(MainControl<QLabel>(label)->alignment(), Qt::AlignCenter);
    }
    QCOMPARE(MainControl<QLabel>(win::kClassCaption)->alignment(),
             Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(MainControl(win::kAuthorLink)->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
    QCOMPARE(MainControl(win::kAuthorLink)->cursor().shape(), Qt::PointingHandCursor);

    // Period 0 and an inactive timer mean no draw runs when the window opens.
    QCOMPARE(DrawPeriod(), 0);
    QVERIFY(!window->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive());
  }

  void theDataFolderIsMadeOnlyWhenNothingBearsItsName_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("nothing there: a folder is made") << false;
    QTest::newRow("a file of that name: left alone") << true;
  }

  void theDataFolderIsMadeOnlyWhenNothingBearsItsName() {
    QFETCH(bool, fileThere);
    const std::filesystem::path data = folder_->dataFolder();
    // A regular file is put where the data folder would go.
    if (fileThere) std::ofstream(data, std::ios::binary) << "not a folder";

    Open();  // returns only once no message box waits
    QVERIFY(qv::test::OpenMessageBox() == nullptr);
    // The drop-down is empty either way, since no class list exists.
    QCOMPARE(MainControl<QComboBox>(win::kClassBox)->count(), 0);
    if (fileThere) {
      QVERIFY(std::filesystem::is_regular_file(data));
      // The file is left byte for byte unchanged.
      QCOMPARE(qv::test::ReadFileBytes(data), std::optional<std::string>("not a folder"));
    } else {
      QVERIFY(std::filesystem::is_directory(data));
    }
  }

  void theDropDownListsTheStoredClassesInOrder_data() {
    QTest::addColumn<QString>("classList");  // "-" : no class list file
    QTest::addColumn<QStringList>("items");
    using Items = QStringList;
    QTest::newRow("no file") << "-" << Items{};
    QTest::newRow("empty value") << "" << Items{};
    QTest::newRow("three classes") << "A|B|C|" << Items{"A", "B", "C"};
    // An empty name between two bars is kept as an empty item.
    QTest::newRow("two bars in a row") << "A||B|" << Items{"A", "", "B"};
    QTest::newRow("bar first") << "|A|" << Items{"", "A"};
    QTest::newRow("a bar alone") << "|" << Items{""};
    // The final bar is optional.
    QTest::newRow("last bar missing") << "A|B" << Items{"A", "B"};
    // Spaces inside and after a name are kept.
    QTest::newRow("Chinese names and blanks") << "一班|高 二 |" << Items{"一班", "高 二 "};
  }

  void theDropDownListsTheStoredClassesInOrder() {
    QFETCH(QString, classList);
    QFETCH(QStringList, items);
    if (classList != "-") {
      folder_->WriteDataFile("config.ini", qv::test::ClassListFile(classList.toStdString()));
    }

    Open();
    const auto* box = MainControl<QComboBox>(win::kClassBox);
    QCOMPARE(ItemsOf(*box), items);
    // The window opens with no item chosen.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(Shown(win::kClassBox), QString());
    QStringList kept;
    // ClassNames holds the names as GBK. Converted back, they must match the drop-down items in
    // order.
    for (const std::string& name : qv::windows::ClassNames) {
      kept.append(QString::fromStdString(*qv::text::GbkToUtf8(name)));
    }
    QCOMPARE(kept, items);
  }

  void startWithoutAClassWarnsAndChangesNothing_data() {
    QTest::addColumn<int>("chosen");  // -1: none
    QTest::addColumn<bool>("drawRunning");
    QTest::newRow("no item chosen") << -1 << false;
    QTest::newRow("empty item chosen") << 1 << false;
    QTest::newRow("empty item chosen while the draw runs") << 1 << true;
  }

  void startWithoutAClassWarnsAndChangesNothing() {
    QFETCH(int, chosen);
    QFETCH(bool, drawRunning);
    // "A||" gives the items "A" and "", so index 1 is the empty item.
    folder_->WriteDataFile("config.ini", qv::test::ClassListFile("A||"));
    Open();
    if (drawRunning) {
      ChooseClass(0);
      // The draw is started on "A" before switching to the empty item.
      ClickControl(win::kStartButton);
    }
    // For -1 the box already has no item chosen, so no key is pressed.
    ChooseClass(chosen);
    QCOMPARE(MainControl<QComboBox>(win::kClassBox)->currentIndex(), chosen);

    ShownBox box;
    qv::test::LoopScript script({ReadAndAnswerBox(box)});
    ClickControl(win::kStartButton);
    // The script must have answered exactly one box during the click.
    QVERIFY(script.Done());
    QCOMPARE(box.text, QStringLiteral("请选择一个班再开始抽取！"));
    QCOMPARE(box.title, QStringLiteral("未选择班级"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The warning leaves the draw as it was: still running at period 10, or still stopped.
    QCOMPARE(DrawPeriod(), drawRunning ? 10 : 0);
    QCOMPARE(Shown(win::kStartButton), drawRunning ? QStringLiteral("停止") : QStringLiteral("开始"));
  }

  void eachPressTogglesTheDrawAndTheCaption() {
    folder_->WriteDataFile("config.ini", qv::test::ClassListFile("A|"));
    Open();
    ChooseClass(0);
    ClickControl(win::kStartButton);
    // A running draw ticks every 10 ms, and stopping sets the period back to 0.
    QCOMPARE(DrawPeriod(), 10);
    QCOMPARE(Shown(win::kStartButton), QStringLiteral("停止"));
    ClickControl(win::kStartButton);
    QCOMPARE(DrawPeriod(), 0);
    QCOMPARE(Shown(win::kStartButton), QStringLiteral("开始"));
    QVERIFY(qv::test::OpenMessageBox() == nullptr);
  }

  void settingsAndAuthorLinkOpenTheirWindowModallyWhileTheDrawGoesOn_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("opensOnPress");
    QTest::newRow("settings button") << "设置按钮" << "ClassSetupWindow" << false;
    QTest::newRow("author link, at the press") << "超级链接框2" << "AboutWindow" << true;
  }

  void settingsAndAuthorLinkOpenTheirWindowModallyWhileTheDrawGoesOn() {
    QFETCH(QString, control);
    QFETCH(QString, opened);
    QFETCH(bool, opensOnPress);
    folder_->WriteDataFile("config.ini", qv::test::ClassListFile("A|"));
    Open();
    ChooseClass(0);
    ClickControl(win::kStartButton);

    const std::string openedName = opened.toStdString();
    auto openedWindow = [&] { return rt::FindOpenWindow(openedName); };
    std::string numberWhenOpened;
    bool released = false;
    bool openedBeforeRelease = false;
    // The first step waits until the opened window is visible. It records whether the mouse was
    // still held, and clicks Start, which the main window must ignore.
    qv::test::LoopScript script({
        [&] {
          if (openedWindow() == nullptr || !openedWindow()->isVisible()) return false;
          openedBeforeRelease = !released;
          numberWhenOpened = qv::windows::CurrentNumberText;
          // The main window takes no click while the other is open.
          ClickControl(win::kStartButton);
          return true;
        },
        [&] { return qv::windows::CurrentNumberText != numberWhenOpened; },
        [&] {
          // Escape closes the opened window, which ends the modal call.
          qv::test::PressEscape(openedWindow());
          return true;
        },
    });
    // Each call returns once the window it opened has gone.
    QWidget* pressed = MainControl(control.toStdString());
    // The author link opens its window during the press, so this call returns only after the
    // window closes. The settings button opens on release.
    QTest::mousePress(MainWindow()->windowHandle(), Qt::LeftButton, {},
                      qv::test::CentreInWindow(*pressed));
    // Set between press and release, so the first step can tell which of the two opened the
    // window.
    released = true;
    QTest::mouseRelease(MainWindow()->windowHandle(), Qt::LeftButton, {},
                        qv::test::CentreInWindow(*pressed));
    QVERIFY(script.Done());
    QCOMPARE(openedBeforeRelease, opensOnPress);
    QVERIFY(openedWindow() == nullptr);
    // A period still at 10 and the caption 停止 show that the click made while the window was open
    // did not reach Start.
    QCOMPARE(DrawPeriod(), 10);
    QCOMPARE(Shown(win::kStartButton), QStringLiteral("停止"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
