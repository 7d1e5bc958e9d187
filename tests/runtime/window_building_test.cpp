// Windows built from layout tables: places, stacking, fonts, colours,
// centring, the control kinds and what accessibility sees of them.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QBuffer>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "support/loop_script.h"
#include "runtime/fonts.h"
#include "runtime/layout.h"
#include "runtime/layout_registry.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"
#include "text/encoding.h"

namespace rt = qv::runtime;
using qv::text::Gbk;

namespace {

// One press as the hyperlink's left-press handler reports it: the point inside the control and the
// modifier keys value.
struct Press {
  int x, y, keys;
};
// Global so that the captureless handler lambda in kMainRows can append to it; cleanup empties it
// after every case.
std::vector<Press> presses;
// Counts the custom button's onClick calls; cleanup sets it back to zero.
int buttonClicks = 0;

// A custom button that raises its click whenever its font changes, so it
// raises one while the runtime builds it.
class ClickOnFontChange final : public QAbstractButton {
 public:
  using QAbstractButton::QAbstractButton;

 protected:
  // QAbstractButton declares paintEvent pure virtual, so an override is needed to create the class
  // at all; drawing nothing is enough for these checks.
  void paintEvent(QPaintEvent*) override {}
  // Emits clicked before the base class sees the event, so every font change, including the one
  // the runtime applies from the row's font while building, raises a click.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) emit clicked();
    QAbstractButton::changeEvent(event);
  }
};

// Has the signature the row's factory field takes; the row itself is ignored, and the window is
// made the parent so it owns and deletes the button.
QWidget* MakeClickOnFontChange(QWidget& window, const rt::ControlRow&) {
  return new ClickOnFontChange(&window);
}

constexpr rt::Rgb kBlack{0, 0, 0};
constexpr rt::Rgb kWhite{255, 255, 255};
constexpr rt::Rgb kBlue{0, 0, 255};
constexpr rt::Rgb kLightBlue{51, 153, 255};

// Two labels overlap in the band y 188..193, x 62..317.
constexpr rt::ControlRow kMainRows[] = {
    {.name = "超级链接框2", .type = rt::ControlType::Hyperlink, .x = 320, .y = 317,
     .width = 54, .height = 16, .content = "作者信息",
     .font = rt::Font{.face = "微软雅黑", .pixelHeight = 12}, .textColour = kBlue,
     .backgroundColour = kWhite, .hoverColour = kLightBlue, .horizontal = rt::HAlign::Center,
     .vertical = rt::VAlign::Center, .cursor = rt::Cursor::Hand,
     .onLeftButtonPressed = [](int x, int y, int keys) { presses.push_back({x, y, keys}); }},
    {.name = "班级名", .type = rt::ControlType::ComboBox, .x = 169, .y = 34, .width = 143,
     .height = 25, .font = rt::Font{.face = "微软雅黑", .pixelHeight = 12},
     .textColour = kBlack, .backgroundColour = kWhite, .tabStop = true, .openHeight = 160},
    {.name = "开始按钮", .type = rt::ControlType::Custom, .x = 79, .y = 285, .width = 112,
     .height = 48, .content = "开始", .font = rt::Font{.face = "微软雅黑", .pixelHeight = 20},
     .factory = &MakeClickOnFontChange, .onClick = [] { ++buttonClicks; }},
    {.name = "时钟1", .type = rt::ControlType::Timer, .x = 352, .y = 31, .width = 26,
     .height = 26},
    {.name = "标签_姓名", .type = rt::ControlType::Label, .x = 37, .y = 188, .width = 306,
     .height = 80, .content = "姓名", .font = rt::Font{.face = "微软雅黑", .pixelHeight = 73},
     .textColour = kBlack, .backgroundColour = kWhite, .horizontal = rt::HAlign::Center,
     .vertical = rt::VAlign::Center},
    {.name = "标签_学号", .type = rt::ControlType::Label, .x = 62, .y = 66, .width = 256,
     .height = 128,
     .font = rt::Font{.face = "宋体", .pixelHeight = 133, .weight = 700, .italic = true,
                      .underline = true, .strikeOut = true},
     .backgroundColour = kWhite, .horizontal = rt::HAlign::Center,
     .vertical = rt::VAlign::Center},
    {.name = "标签3", .type = rt::ControlType::Label, .x = 4, .y = 323, .width = 200,
     .height = 25, .content = "提示", .textColour = rt::Rgb{255, 0, 0}, .wrap = true},
};

// A fixed 380 by 339 window; placesSizesAndStacking and the centring check compare against these
// numbers.
constexpr rt::WindowLayout kMain{.name = "Main", .width = 380, .height = 339,
                                 .title = "Qorvalin", .controls = kMainRows};

// Tab stops in stored order A, B, C with tab orders 1, 3, 2; D takes no Tab.
constexpr rt::ControlRow kTabRows[] = {
    {.name = "A", .type = rt::ControlType::EditBox, .x = 10, .y = 10, .width = 100,
     .height = 25, .border = rt::Border::Sunken, .tabStop = true, .tabOrder = 1},
    {.name = "label", .type = rt::ControlType::Label, .x = 10, .y = 40, .width = 100,
     .height = 25, .content = "x"},
    {.name = "B", .type = rt::ControlType::EditBox, .x = 10, .y = 70, .width = 100,
     .height = 80, .wrap = true, .border = rt::Border::Sunken, .tabStop = true,
     .tabOrder = 3, .multiLine = true, .verticalScrollBar = true},
    {.name = "C", .type = rt::ControlType::EditBox, .x = 10, .y = 160, .width = 100,
     .height = 25, .tabStop = true, .tabOrder = 2},
    {.name = "D", .type = rt::ControlType::PushButton, .x = 10, .y = 190, .width = 100,
     .height = 25, .content = "D"},
};
// Has no title; it is used only to check which controls take focus and in what Tab order.
constexpr rt::WindowLayout kTabs{.name = "Tabs", .width = 209, .height = 389,
                                 .controls = kTabRows};

// Finds the open window by name, then its direct child with that object name cast to Widget; it
// gives null if the window is not open, the child is missing or the type does not match.
template <typename Widget = QWidget>
Widget* Control(const char* window, const char* name) {
  QWidget* open = rt::FindOpenWindow(window);
  return open == nullptr ? nullptr
                         : open->findChild<Widget*>(QString::fromUtf8(name),
                                                    Qt::FindDirectChildrenOnly);
}

// Encodes the image as PNG bytes in memory, in the form a row's picture field takes.
std::vector<unsigned char> PngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

// Reads the name that assistive tools would see; it dereferences the interface without a null
// check, so it needs an object that has one.
QString AccessibleName(QObject* object) {
  return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

}  // namespace

class WindowBuildingTest : public QObject {
  Q_OBJECT

 private slots:
  // Fonts are installed before any window is built, so the faces named in rows resolve to
  // installed families; both layouts are registered once for all cases.
  void initTestCase() {
    rt::InstallFonts();
    rt::RegisterWindowLayout(kMain);
    rt::RegisterWindowLayout(kTabs);
  }

  // Runs after each case: the windows a case opened are destroyed, so the next LoadStartupWindow
  // builds a fresh one, and the globals are reset.
  void cleanup() {
    qv::test::DestroyClosingWindows();
    presses.clear();
    buttonClicks = 0;
  }

  // The minimum and maximum sizes are equal and there is no maximize hint, so the window cannot be
  // resized from 380 by 339.
  void placesSizesAndStacking() {
    rt::LoadStartupWindow("Main");
    QWidget* window = rt::FindOpenWindow("Main");
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Qorvalin"));
    QCOMPARE(window->minimumSize(), QSize(380, 339));
    QCOMPARE(window->maximumSize(), QSize(380, 339));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));

    for (const rt::ControlRow& row : kMainRows) {
      // Timer rows make a QTimer, not a widget, and have no geometry; the timer is checked
      // separately below.
      if (row.type == rt::ControlType::Timer) continue;
      QWidget* widget = Control(kMain.name.data(), row.name.data());
      QVERIFY2(widget != nullptr, row.name.data());
      QCOMPARE(widget->geometry(), QRect(row.x, row.y, row.width, row.height));
    }
    // The first of two overlapping rows lies on top.
    QCOMPARE(window->childAt(100, 190), Control("Main", "标签_姓名"));
    // At y 186, which lies above the band 188..193, only 标签_学号 (y 66 to 193) covers the point.
    QCOMPARE(window->childAt(100, 186), Control("Main", "标签_学号"));

    auto* timer = window->findChild<QTimer*>(QStringLiteral("时钟1"));
    QVERIFY(timer != nullptr);
    // A timer row gives a precise timer that stays stopped until a period is set.
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(!timer->isActive());
  }

  // For a 1920 by 1080 screen the expected place is ((1920 - 380) / 2, (1080 - 339) / 2) = (770,
  // 370), since 741 / 2 is cut down to 370.
  void opensCentredOnThePrimaryScreen() {
    rt::LoadStartupWindow("Main");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Whole pixels, cut toward zero, from the full screen's size.
    QCOMPARE(rt::FindOpenWindow("Main")->pos(),
             QPoint((screen.width() - 380) / 2, (screen.height() - 339) / 2));
  }

  // Each row's face and pixel height must map to an installed family at the same pixel size, which
  // QFontInfo reports after resolution.
  void fontsMapToInstalledFaces() {
    rt::LoadStartupWindow("Main");
    struct Case {
      const char* control;
      QString family;
      int pixelSize;
    };
    // The first three rows name one face and 标签_学号 names another, so two families are expected.
    const Case cases[] = {
        {"超级链接框2", QStringLiteral("WenQuanYi Micro Hei"), 12},
        {"班级名", QStringLiteral("WenQuanYi Micro Hei"), 12},
        {"标签_姓名", QStringLiteral("WenQuanYi Micro Hei"), 73},
        {"标签_学号", QStringLiteral("AR PL UMing CN"), 133},
    };
    for (const Case& c : cases) {
      const QFontInfo info(Control("Main", c.control)->font());
      QCOMPARE(info.family(), c.family);
      QCOMPARE(info.pixelSize(), c.pixelSize);
    }
    const QFont styled = Control("Main", "标签_学号")->font();
    // Weight 700 in the row comes back as QFont::Bold; 标签_姓名, which sets no weight, stays Normal.
    QCOMPARE(styled.weight(), QFont::Bold);
    QVERIFY(styled.italic() && styled.underline() && styled.strikeOut());
    QCOMPARE(Control("Main", "标签_姓名")->font().weight(), QFont::Normal);

    // A control that stores no font: the Windows default GUI font, 宋体 at 12 pixels.
    const QFontInfo noFont(Control("Main", "标签3")->font());
    QCOMPARE(noFont.family(), QStringLiteral("AR PL UMing CN"));
    QCOMPARE(noFont.pixelSize(), 12);
  }

  // A white Window colour only shows if the label fills its background, hence the
  // autoFillBackground check; PlainText keeps the content from being read as rich text.
  void coloursAlignmentAndWrap() {
    rt::LoadStartupWindow("Main");
    auto* name = Control<QLabel>("Main", "标签_姓名");
    QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(name->palette().color(QPalette::Window), QColor(255, 255, 255));
    QVERIFY(name->autoFillBackground());
    QCOMPARE(name->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QVERIFY(!name->wordWrap());
    QCOMPARE(name->textFormat(), Qt::PlainText);

    auto* hint = Control<QLabel>("Main", "标签3");
    QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // 标签3 sets no alignment, so it keeps left/top, and its wrap flag turns on word wrap.
    QCOMPARE(hint->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(hint->wordWrap());
  }

  // Building the custom button changes its font and so emits clicked, but onClick must not see it
  // (0 clicks); a font change after the build does reach onClick (1), which shows the connection
  // exists.
  void controlEventsDuringTheBuildAreNotDelivered() {
    rt::LoadStartupWindow("Main");
    QCOMPARE(buttonClicks, 0);
    Control("Main", "开始按钮")->setFont(QFont(QStringLiteral("宋体")));
    QCOMPARE(buttonClicks, 1);
  }

  void hyperlinkReportsLeftPressesAndChangesColourUnderThePointer() {
    rt::LoadStartupWindow("Main");
    auto* link = Control<QLabel>("Main", "超级链接框2");
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    // Control and Alt together must arrive as keys 1 + 4 and Shift alone as 2; the right-button
    // press must not be reported, so only two entries are expected.
    QTest::mousePress(link, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(5, 6));
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mousePress(link, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 8));
    QTest::mouseRelease(link, Qt::RightButton, {}, QPoint(7, 8));
    QTest::mousePress(link, Qt::LeftButton, Qt::ShiftModifier, QPoint(9, 3));
    QCOMPARE(presses.size(), std::size_t{2});
    QCOMPARE((std::vector<int>{presses[0].x, presses[0].y, presses[0].keys}),
             (std::vector<int>{5, 6, 1 + 4}));
    QCOMPARE((std::vector<int>{presses[1].x, presses[1].y, presses[1].keys}),
             (std::vector<int>{9, 3, 2}));

    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Entering swaps the text colour to the row's hoverColour, and leaving restores textColour.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(link, &enter);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(51, 153, 255));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  }

  // Three items fit in the 160-pixel open height; 30 do not, so only that row expects a vertical
  // scroll bar.
  void comboListDropsBelowWithinItsOpenHeight_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("few items") << 3 << false;
    QTest::newRow("more than fit") << 30 << true;
  }

  void comboListDropsBelowWithinItsOpenHeight() {
    QFETCH(int, items);
    QFETCH(bool, scrollBar);
    rt::LoadStartupWindow("Main");
    // The popup is placed relative to the combo box on screen, so the window must be exposed
    // before geometry is compared.
    QVERIFY(QTest::qWaitForWindowExposed(rt::FindOpenWindow("Main")));
    for (int i = 0; i < items; ++i) rt::AddItem("Main", "班级名", std::to_string(i));
    auto* combo = Control<QComboBox>("Main", "班级名");
    QVERIFY(!combo->isEditable());

    combo->showPopup();
    QWidget* list = combo->view()->parentWidget();
    QVERIFY(list->isVisible());
    const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    // The list must start at or below the box, not over it, and the span from the box's top to the
    // list's bottom must stay under the row's openHeight of 160.
    QVERIFY(list->geometry().top() >= box.bottom());
    QVERIFY(list->geometry().bottom() - box.top() < 160);
    QCOMPARE(combo->view()->verticalScrollBar()->isVisible(), scrollBar);
    combo->hidePopup();
  }

  // Esc on an open list closes the list and nothing else, round after round,
  // though the window takes Esc to close; with the list closed it closes the
  // window. The key goes in as the window system gives it, to the active list.
  void escapeOnAnOpenListClosesOnlyTheList() {
    rt::LoadStartupWindow("Main");
    // The window deletes itself once it has closed.
    const QPointer<QWidget> window = rt::FindOpenWindow("Main");
    for (int i = 0; i < 3; ++i) rt::AddItem("Main", "班级名", std::to_string(i));
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* combo = Control<QComboBox>("Main", "班级名");
    // The popup container is the list view's top-level window, the one that becomes the active
    // popup.
    QWidget* list = combo->view()->window();

    for (int round = 1; round <= 3; ++round) {
      const QByteArray what = "round " + QByteArray::number(round);
      combo->showPopup();
      QVERIFY(QApplication::activePopupWidget() == list);
      // Sending the key to the QWindow rather than the widget takes the same route a real key
      // press would.
      QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
      QVERIFY2(window != nullptr && window->isVisible(), what.constData());
      QVERIFY2(!list->isVisible(), what.constData());
    }
    // The offscreen platform leaves the hidden list the focus window.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QVERIFY(window == nullptr || !window->isVisible());
  }

  // The window's accessible name falls back to its title until an explicit name is set, and an
  // explicit name replaces it.
  void accessibilitySeesNamesAndRoles() {
    rt::LoadStartupWindow("Main");
    QWidget* window = rt::FindOpenWindow("Main");
    QCOMPARE(AccessibleName(window), QStringLiteral("Qorvalin"));
    window->setAccessibleName(QStringLiteral("设置窗口"));
    QCOMPARE(AccessibleName(window), QStringLiteral("设置窗口"));

    QCOMPARE(AccessibleName(Control("Main", "标签_姓名")), QStringLiteral("姓名"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Control("Main", "标签_姓名"))->role(),
             QAccessible::StaticText);
    QCOMPARE(AccessibleName(Control("Main", "开始按钮")), QStringLiteral("开始"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Control("Main", "开始按钮"))->role(),
             QAccessible::Button);

    // Items are passed as Gbk-encoded bytes; the accessible names below must come back as the
    // decoded text.
    rt::AddItem("Main", "班级名", Gbk("一班"));
    rt::AddItem("Main", "班级名", Gbk("二班"));
    auto* combo = Control<QComboBox>("Main", "班级名");
    QAccessibleInterface* comboInterface = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(comboInterface->role(), QAccessible::ComboBox);
    combo->setCurrentIndex(1);
    // The combo box's accessible name follows the current item: index 1 gives the second item.
    QCOMPARE(comboInterface->text(QAccessible::Name), QStringLiteral("二班"));
    QAccessibleInterface* list = comboInterface->child(0);
    QVERIFY(list != nullptr);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("一班"));
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("二班"));
  }

  void pushButtonShowsItsPictureOrElseItsCaption() {
    QImage image(77, 22, QImage::Format_RGB32);
    image.fill(QColor(106, 190, 237));
    // Static, so the bytes and the rows below exist for the rest of the program rather than just
    // this case.
    static const std::vector<unsigned char> png = PngOf(image);
    static const std::vector<unsigned char> notPng{'n', 'o', 't', ' ', 'P', 'N', 'G'};
    static const rt::ControlRow rows[] = {
        {.name = "picture", .type = rt::ControlType::PushButton, .x = 186, .y = 66,
         .width = 77, .height = 22, .content = "按钮", .tabStop = true,
         .cursor = rt::Cursor::Hand, .picture = png},
        {.name = "broken", .type = rt::ControlType::PushButton, .x = 10, .y = 66,
         .width = 77, .height = 22, .content = "按钮", .picture = notPng},
    };
    rt::RegisterWindowLayout({.name = "Pictures", .width = 298, .height = 131,
                              .controls = rows});
    rt::LoadStartupWindow("Pictures");

    auto* picture = Control<QPushButton>("Pictures", "picture");
    // The centre pixel (38, 11) of the 77 by 22 button must be the fill colour, so the picture is
    // drawn; the caption is still kept as text and as the accessible name.
    QCOMPARE(picture->grab().toImage().pixelColor(38, 11), QColor(106, 190, 237));
    QCOMPARE(picture->text(), QStringLiteral("按钮"));
    QCOMPARE(AccessibleName(picture), QStringLiteral("按钮"));
    QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);

    // The second button's picture bytes are not a PNG, so it is expected to look exactly like a
    // plain QPushButton with the same caption and size; both grabs are converted to RGB32 so that
    // only pixels are compared.
    QPushButton plain(QStringLiteral("按钮"));
    plain.resize(77, 22);
    QCOMPARE(Control("Pictures", "broken")->grab().toImage().convertToFormat(QImage::Format_RGB32),
             plain.grab().toImage().convertToFormat(QImage::Format_RGB32));
  }

  void tabMovesThroughTheTabStopsByTabOrder() {
    rt::LoadStartupWindow("Tabs");
    QWidget* window = rt::FindOpenWindow("Tabs");
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // D has no tabStop and gets click focus only; the label takes no focus at all.
    QCOMPARE(Control("Tabs", "D")->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(Control("Tabs", "label")->focusPolicy(), Qt::NoFocus);

    // From A (order 1), Tab goes to C (order 2), then B (order 3), then wraps back to A; the label
    // and D are skipped.
    rt::SetFocus("Tabs", "A");
    const char* expected[] = {"C", "B", "A"};
    for (const char* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), Control("Tabs", next));
    }
    // Tab in the multi-line box moved on above instead of typing a TAB.
    QCOMPARE(Control<QPlainTextEdit>("Tabs", "B")->toPlainText(), QString());
  }
};

// QTEST_MAIN supplies main, creates the application object and runs every private slot as a test
// case.
QTEST_MAIN(WindowBuildingTest)
#include "window_building_test.moc"
