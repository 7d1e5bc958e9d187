// The skinned windows and buttons as a person sees and uses them: the title
// band, frame and body of each window, the caption buttons' looks and acts,
// moving a window by its band, and the skinned push button's states.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/fonts.h"
#include "runtime/layout_registry.h"
#include "runtime/message_loop.h"
#include "runtime/program_icon.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"
#include "support/loop_script.h"
#include "text/encoding.h"
#include "windows/main_window_layout.h"
#include "windows/program_folder.h"
#include "windows/register_windows.h"
#include "windows/skin/skin_controls.h"
#include "windows/skin/skin_pictures.h"
#include "windows/window_names.h"

namespace rt = qv::runtime;
namespace win = qv::windows;

namespace {

// kBlue is the colour the checks expect for the band, the 1-pixel frame and an idle caption
// square; kWhite is the colour expected for the body inside the frame.
const QColor kBlue(34, 180, 239);
const QColor kWhite(255, 255, 255);

// The length is passed explicitly, so a view that is not null-terminated converts correctly.
// Control and window names are looked up as QStrings built this way, Chinese names included.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A window with one skinned button that only counts its clicks, where the real
// buttons' handlers would open windows and message boxes.
int probeClicks = 0;
// initTestCase registers kProbeLayout under this name, and theSkinnedButtonFollowsItsStates opens
// it by the same name.
constexpr std::string_view kProbe = "SkinButtonProbe";
// The first row is the button under test, 82 x 32 at (63, 52); its only act is to bump
// probeClicks, which init resets for each test and row. The second row uses the window-skin
// factory, so the probe window gets a skin.
constexpr rt::ControlRow kProbeRows[] = {
    {.name = "按钮EX1", .type = rt::ControlType::Custom, .x = 63, .y = 52, .width = 82,
     .height = 32, .content = "确认", .factory = &win::skin::MakeSkinButton,
     .onClick = [] { ++probeClicks; }},
    {.name = "窗口EX1", .type = rt::ControlType::Custom, .width = 48, .height = 48,
     .content = "设置窗口", .factory = &win::skin::MakeWindowSkin},
};
// The layout's 209 x 120 size leaves the point (20, 100) that the button test uses as "outside"
// inside the window but off the button.
constexpr rt::WindowLayout kProbeLayout{.name = kProbe, .width = 209, .height = 120,
                                        .controls = kProbeRows};

// This returns nullptr both when the window is not found and when it is not exposed in time, so a
// caller's single non-null check covers both cases. Exposure is needed before any pixel grab or
// synthetic pointer event.
QWidget* OpenWindow(std::string_view name) {
  rt::LoadStartupWindow(name);
  QWidget* window = rt::FindOpenWindow(name);
  if (window != nullptr && !QTest::qWaitForWindowExposed(window)) return nullptr;
  return window;
}

// The match is on objectName among direct children only, so a nested widget with the same name is
// not returned; when nothing matches, the result is nullptr.
QWidget* ControlOf(QWidget* window, std::string_view name) {
  return window->findChild<QWidget*>(Utf8(name), Qt::FindDirectChildrenOnly);
}

// x and y must lie inside the image.
QColor PixelOf(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Colours as drawn may differ by rounding.
bool Near(const QColor& shown, const QColor& expected, int tolerance = 3) {
  // Each channel is compared on its own and alpha is ignored. For example, (36, 178, 239) counts
  // as near kBlue at the default tolerance of 3.
  return std::abs(shown.red() - expected.red()) <= tolerance &&
         std::abs(shown.green() - expected.green()) <= tolerance &&
         std::abs(shown.blue() - expected.blue()) <= tolerance;
}

// This builds the failure message for QVERIFY2 with both colours as #rrggbb names.
QByteArray Describe(const QColor& shown, const QColor& expected) {
  return QStringLiteral("shown %1, expected %2").arg(shown.name(), expected.name()).toUtf8();
}

// Each argument is evaluated once into a local, so a grab such as PixelOf(Rendered(...)) runs once
// even though the colour is used twice. The do/while(false) makes the macro one statement, so it
// can be the body of the unbraced loop further down.
#define QVERIFY_COLOUR(shown, expected)                          \
  do {                                                           \
    const QColor shownColour = (shown);                          \
    const QColor expectedColour = (expected);                    \
    QVERIFY2(Near(shownColour, expectedColour),                  \
             Describe(shownColour, expectedColour).constData()); \
  } while (false)

// `colour` under a white veil of `alpha`.
QColor Veiled(const QColor& colour, int alpha) {
  // Integer division truncates. For example, Veiled(kBlue, 38): red is 34 + 221*38/255 = 34 + 32 =
  // 66, green is 180 + 11 = 191 and blue is 239 + 2 = 241, giving (66, 191, 241). Alpha 0 returns
  // the colour unchanged and alpha 255 returns white.
  const auto mix = [alpha](int channel) { return channel + (255 - channel) * alpha / 255; };
  return {mix(colour.red()), mix(colour.green()), mix(colour.blue())};
}

// The caption buttons: 30 x 30 at the right end of the band, in this order.
enum class Caption { Minimise, MaximiseRestore, Close };
// fromRight is 3 for Minimise, 2 for MaximiseRestore and 1 for Close. For the 380-pixel main
// window the squares start at x = 290, 320 and 350, all with y from 0 to 29.
QRect CaptionSquare(const QWidget* window, Caption button) {
  const int fromRight = 3 - static_cast<int>(button);
  return {window->width() - 30 * fromRight, 0, 30, 30};
}
// QRect::center rounds down over the inclusive right edge, so the Close square (350, 0, 30, 30)
// gives (364, 14).
QPoint CaptionCentre(const QWidget* window, Caption button) {
  return CaptionSquare(window, button).center();
}

// The pointer as the window system reports it.
void MoveTo(QWidget* window, QPoint point) { QTest::mouseMove(window->windowHandle(), point); }
// Events go to the QWindow, not to a widget, so they reach whichever child lies under the point,
// as real input would. Points are in window coordinates; these windows are frameless, so window
// coordinates are the same as widget coordinates.
void Press(QWidget* window, QPoint point) {
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, point);
}
void Release(QWidget* window, QPoint point) {
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, point);
}
// The move comes first so the target sees the pointer arrive, and can show hover, before the
// click.
void Click(QWidget* window, QPoint point) {
  MoveTo(window, point);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}

// What the screen shows of a widget now, as last painted.
QImage OnScreen(QWidget* widget) {
  // The rectangle is the widget's area mapped into its top-level window and read back from the
  // screen. Comparing it with Rendered shows whether a repaint has reached the display. Both
  // functions convert to RGB32, so image comparisons are not tripped by a format difference.
  const QPoint place = widget->mapTo(widget->window(), QPoint(0, 0));
  return widget->window()->screen()
      ->grabWindow(widget->window()->winId(), place.x(), place.y(), widget->width(),
                   widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}
// What a widget would show if painted now, over what lies under it.
QImage Rendered(QWidget* widget) {
  // grab paints the window region now, parents included, so any transparent part of the widget
  // shows the body beneath it.
  QWidget* window = widget->window();
  const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
  return window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
}

// Both bounds are inclusive, matching QRect's right() and bottom(). The scan stops at the first
// pixel that passes the test and returns false for an empty area. The area must lie inside the
// image.
bool HasPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (test(image.pixelColor(x, y))) return true;
    }
  }
  return false;
}

}  // namespace

class SkinTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qv::test::ProgramFolder> folder_;

 private slots:
  // Runs once before all tests, so fonts, the program's windows and the probe layout are
  // registered once for every test.
  void initTestCase() {
    rt::InstallFonts();
    win::RegisterProgramWindows();
    rt::RegisterWindowLayout(kProbeLayout);
  }

  // Runs before each test function and each data row: a fresh ProgramFolder is made, and the click
  // count from an earlier row does not carry over.
  void init() {
    folder_ = std::make_unique<qv::test::ProgramFolder>();
    probeClicks = 0;
  }

  // Windows left closing are destroyed before the folder is released, the reverse of the order in
  // init.
  void cleanup() {
    qv::test::DestroyClosingWindows();
    folder_.reset();
  }

  // For each window the row gives the stored outer size, the title the skin shows (checked as the
  // accessible name) and the native windowTitle. For the dialogs the native title is empty while
  // the skin still shows a title.
  void eachWindowIsDrawnByItsSkin_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("skinTitle");
    QTest::addColumn<QString>("ownTitle");
    QTest::newRow("main window") << Utf8(win::kMainWindow) << QSize(380, 339) << "Qorvalin"
                                 << "Qorvalin";
    QTest::newRow("class set-up window")
        << Utf8(win::kClassSetupWindow) << QSize(209, 389) << "设置窗口" << "";
    QTest::newRow("about window") << Utf8(win::kAboutWindow) << QSize(298, 131) << "作者信息"
                                  << "";
  }

  // One render is reused for all pixel checks. x = w - 100 lies left of the buttons: for the main
  // window it is 280, and the Minimise square starts at 290.
  void eachWindowIsDrawnByItsSkin() {
    QFETCH(QString, window);
    QFETCH(QSize, size);
    QFETCH(QString, skinTitle);
    QFETCH(QString, ownTitle);
    QWidget* shown = OpenWindow(window.toStdString());
    QVERIFY(shown != nullptr);

    // No native frame, and the outer size is the stored one.
    QVERIFY(shown->windowFlags() & Qt::FramelessWindowHint);
    // With no native frame, frameGeometry equals geometry, so the stored size is the whole skin,
    // band included.
    QCOMPARE(shown->frameGeometry().size(), size);
    QCOMPARE(shown->windowTitle(), ownTitle);
    QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), skinTitle);

    const QImage image = Rendered(shown);
    const int w = size.width();
    const int h = size.height();
    // The band, 30 pixels high, between the title and the caption buttons.
    for (const int y : {0, 15, 29}) QVERIFY_COLOUR(PixelOf(image, w - 100, y), kBlue);
    QVERIFY_COLOUR(PixelOf(image, w - 100, 30), kWhite);
    // The 1-pixel frame on the left, right and bottom; the white body inside.
    QVERIFY_COLOUR(PixelOf(image, 0, h / 2), kBlue);
    QVERIFY_COLOUR(PixelOf(image, w - 1, h / 2), kBlue);
    QVERIFY_COLOUR(PixelOf(image, w / 2, h - 1), kBlue);
    QVERIFY_COLOUR(PixelOf(image, 1, h / 2), kWhite);
    QVERIFY_COLOUR(PixelOf(image, w - 2, h / 2), kWhite);
    QVERIFY_COLOUR(PixelOf(image, w / 2, h - 2), kWhite);
    // The icon near the left end, and the dark title on its white glow.
    QVERIFY(!Near(PixelOf(image, 15, 15), kBlue, 40));
    // The title is searched in x 28 to 87. The glow colour is Veiled(kBlue, 235) = (237, 249,
    // 253), checked with a tolerance of 6.
    const QRect title(28, 0, 60, 30);
    QVERIFY(HasPixel(image, title, [](QColor c) { return c.lightness() < 60; }));
    QVERIFY(HasPixel(image, title, [](QColor c) { return Near(c, Veiled(kBlue, 235), 6); }));
    // The caption buttons' white glyphs, each in its own square.
    for (const Caption button : {Caption::Minimise, Caption::MaximiseRestore, Caption::Close}) {
      const QRect square = CaptionSquare(shown, button);
      // The corner at (2, 2) stays blue while the pointer is away. The inner 14 x 14 area, inset 8
      // on each side, must hold a near-white glyph pixel.
      QVERIFY_COLOUR(PixelOf(image, square.left() + 2, square.top() + 2), kBlue);
      QVERIFY(HasPixel(image, square.adjusted(8, 8, -8, -8),
                       [](QColor c) { return Near(c, kWhite, 40); }));
    }
  }

  void captionButtonsLightUnderThePointerAndWhileHeld_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QColor>("colour");
    // Caption is stored as an int because a QTest data column needs a registered metatype; the
    // test casts it back.
    const auto row = [](const char* name, Caption button, bool held, QColor colour) {
      QTest::newRow(name) << static_cast<int>(button) << held << colour;
    };
    row("minimise, pointer over", Caption::Minimise, false, Veiled(kBlue, 38));
    row("minimise, held", Caption::Minimise, true, Veiled(kBlue, 77));
    row("maximise, pointer over", Caption::MaximiseRestore, false, Veiled(kBlue, 38));
    row("maximise, held", Caption::MaximiseRestore, true, Veiled(kBlue, 77));
    // Close lights in its own fixed colours, while the other two buttons use white veils over the
    // band colour, alpha 38 under the pointer and 77 while held.
    row("close, pointer over", Caption::Close, false, QColor(212, 64, 39));
    row("close, held", Caption::Close, true, QColor(166, 42, 21));
  }

  void captionButtonsLightUnderThePointerAndWhileHeld() {
    QFETCH(int, button);
    QFETCH(bool, held);
    QFETCH(QColor, colour);
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    const QRect square = CaptionSquare(window, static_cast<Caption>(button));
    // (2, 2) inside the square is background, clear of the centred glyph, so it shows the lit
    // colour alone.
    const QPoint corner = square.topLeft() + QPoint(2, 2);

    MoveTo(window, square.center());
    if (held) Press(window, square.center());
    QVERIFY_COLOUR(PixelOf(Rendered(window), corner.x(), corner.y()), colour);
    // What lies left of it stays as it was.
    const QPoint left = corner - QPoint(30, 0);
    QVERIFY_COLOUR(PixelOf(Rendered(window), left.x(), left.y()), kBlue);

    // Off the button, a held button turns back and does nothing when let go.
    const QPoint body(5, 200);
    MoveTo(window, body);
    if (held) Release(window, body);
    QVERIFY_COLOUR(PixelOf(Rendered(window), corner.x(), corner.y()), kBlue);
    // After the release off the button, the window is still open, visible, neither minimised nor
    // maximised, and still 380 x 339, so the button did nothing.
    QCOMPARE(rt::FindOpenWindow(win::kMainWindow), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QCOMPARE(window->size(), QSize(380, 339));
  }

  // Each row presses one button and releases on another, so every button is pressed once.
  void aCaptionButtonActsOnlyWhenReleasedOverItself_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("released");
    QTest::newRow("close, released on minimise")
        << static_cast<int>(Caption::Close) << static_cast<int>(Caption::Minimise);
    QTest::newRow("minimise, released on maximise")
        << static_cast<int>(Caption::Minimise) << static_cast<int>(Caption::MaximiseRestore);
    QTest::newRow("maximise, released on close")
        << static_cast<int>(Caption::MaximiseRestore) << static_cast<int>(Caption::Close);
  }

  void aCaptionButtonActsOnlyWhenReleasedOverItself() {
    QFETCH(int, pressed);
    QFETCH(int, released);
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    const QPoint from = CaptionCentre(window, static_cast<Caption>(pressed));
    const QPoint to = CaptionCentre(window, static_cast<Caption>(released));
    MoveTo(window, from);
    Press(window, from);
    MoveTo(window, to);
    Release(window, to);
    // Any action the release queued gets to run before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(rt::FindOpenWindow(win::kMainWindow), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowState(), Qt::WindowNoState);
  }

  void closeOnTheMainWindowEndsTheProgramEvenWhileTheDrawRuns() {
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    // With the draw timer running, the message loop has periodic work while the close is clicked.
    rt::SetTimerPeriod(win::kMainWindow, win::kDrawTimer, win::kDrawPeriod);
    // The one step clicks Close and returns true. Done confirms it ran, and RunMessageLoop must
    // return 0 once the main window is gone.
    qv::test::LoopScript script({[&] {
      Click(window, CaptionCentre(window, Caption::Close));
      return true;
    }});
    QCOMPARE(rt::RunMessageLoop(), 0);
    QVERIFY(script.Done());
    QVERIFY(rt::FindOpenWindow(win::kMainWindow) == nullptr);
  }

  void closeOnADialogClosesOnlyThatWindow_data() {
    QTest::addColumn<QString>("dialog");
    QTest::newRow("class set-up window") << Utf8(win::kClassSetupWindow);
    QTest::newRow("about window") << Utf8(win::kAboutWindow);
  }

  void closeOnADialogClosesOnlyThatWindow() {
    QFETCH(QString, dialog);
    const std::string name = dialog.toStdString();
    QWidget* main = OpenWindow(win::kMainWindow);
    QVERIFY(main != nullptr);
    // The step returns false while the dialog is not yet open and exposed, and true once its Close
    // has been clicked. LoadWindowModally returns only after that, with the main window untouched
    // and no modal widget left.
    qv::test::LoopScript script({[&] {
      QWidget* open = rt::FindOpenWindow(name);
      if (open == nullptr || !QTest::qWaitForWindowExposed(open)) return false;
      Click(open, CaptionCentre(open, Caption::Close));
      return true;
    }});
    QVERIFY(rt::LoadWindowModally(name));
    QVERIFY(script.Done());
    QVERIFY(rt::FindOpenWindow(name) == nullptr);
    QCOMPARE(rt::FindOpenWindow(win::kMainWindow), main);
    QVERIFY(main->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void maximiseThenRestoreBringsBackTheSizeAndPlace() {
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    // The normal geometry, the start button's place and the maximise glyph are saved to compare
    // after the round trip.
    const QRect normal = window->geometry();
    QWidget* startButton = ControlOf(window, win::kStartButton);
    const QRect buttonPlace = startButton->geometry();
    const QImage maximiseGlyph =
        Rendered(window).copy(CaptionSquare(window, Caption::MaximiseRestore));

    Click(window, CaptionCentre(window, Caption::MaximiseRestore));
    // Maximising passes through the window system, so the state and size are polled with QTRY
    // rather than read once.
    QTRY_VERIFY(window->isMaximized());
    const QSize screen = window->screen()->availableGeometry().size();
    QTRY_COMPARE(window->size(), screen);
    // The skin is drawn to the new size; the controls keep their places.
    const QImage maximised = Rendered(window);
    QCOMPARE(maximised.size(), screen);
    QVERIFY_COLOUR(PixelOf(maximised, screen.width() - 100, 15), kBlue);
    QVERIFY_COLOUR(PixelOf(maximised, screen.width() - 1, screen.height() / 2), kBlue);
    QVERIFY_COLOUR(PixelOf(maximised, screen.width() / 2, screen.height() - 1), kBlue);
    QVERIFY_COLOUR(PixelOf(maximised, screen.width() - 2, screen.height() / 2), kWhite);
    QCOMPARE(startButton->geometry(), buttonPlace);
    // When maximised, the square shows a different glyph from the maximise one.
    QVERIFY(maximised.copy(CaptionSquare(window, Caption::MaximiseRestore)) != maximiseGlyph);

    Click(window, CaptionCentre(window, Caption::MaximiseRestore));
    QTRY_VERIFY(!window->isMaximized());
    QTRY_COMPARE(window->geometry(), normal);
    // Minimum and maximum size both equal 380 x 339, so the fixed size is back after restoring.
    QCOMPARE(window->minimumSize(), QSize(380, 339));
    QCOMPARE(window->maximumSize(), QSize(380, 339));
    // Moving the pointer away removes the hover tint, so the glyph can be compared pixel for
    // pixel.
    MoveTo(window, {5, 200});
    QCOMPARE(Rendered(window).copy(CaptionSquare(window, Caption::MaximiseRestore)),
             maximiseGlyph);
  }

  void minimisedAndRestoredTheWindowIsAsItWas() {
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    // Changing the button's caption first means the window's changed state, not just its default
    // look, must survive minimising.
    rt::SetText(win::kMainWindow, win::kStartButton, qv::text::Gbk("停止"));
    const QRect normal = window->geometry();
    const QImage before = Rendered(window);

    Click(window, CaptionCentre(window, Caption::Minimise));
    QTRY_VERIFY(window->isMinimized());
    window->showNormal();  // as from the taskbar
    QTRY_VERIFY(!window->isMinimized());
    QCOMPARE(window->geometry(), normal);
    MoveTo(window, {5, 200});  // the pointer left the caption button meanwhile
    // The whole window must render identical to how it rendered before minimising.
    QCOMPARE(Rendered(window), before);
  }

  void onlyAPressInTheBandOutsideTheButtonsMovesTheWindow_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("moves");
    // The band is rows 0 to 29. (250, 20) lies right of the title but left of Minimise at 290,
    // while (100, 31) is the first body row below the band.
    QTest::newRow("band, left of the title") << QPoint(3, 3) << true;
    QTest::newRow("band, right of the title") << QPoint(250, 20) << true;
    QTest::newRow("body") << QPoint(5, 200) << false;
    QTest::newRow("body, right below the band") << QPoint(100, 31) << false;
    QTest::newRow("minimise button") << QPoint(300, 15) << false;
    QTest::newRow("close button") << QPoint(365, 15) << false;
  }

  void onlyAPressInTheBandOutsideTheButtonsMovesTheWindow() {
    QFETCH(QPoint, press);
    QFETCH(bool, moves);
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    const QPoint start = window->pos();
    // The window should move by exactly this offset, 40 left and 25 down, when the press is in the
    // band.
    const QPoint by(-40, 25);

    MoveTo(window, press);
    Press(window, press);
    // The screen point is fixed before the move, because once the window moves, the same window
    // coordinates name a different place on screen. The release is sent where that screen point
    // now lies in the window.
    const QPoint pointer = window->mapToGlobal(press + by);
    MoveTo(window, press + by);
    Release(window, window->mapFromGlobal(pointer));  // where the pointer stays
    QCoreApplication::processEvents();
    // A drag from the band moves the window by the pointer's offset; a press anywhere else leaves
    // it where it was.
    QCOMPARE(window->pos(), moves ? start + by : start);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowState(), Qt::WindowNoState);
  }

  void theSkinnedButtonFollowsItsStates_data() {
    // "release" is sent over the button and "release-out" at the outside point; the other step
    // names are pointer moves and the press.
    QTest::addColumn<QString>("steps");  // in: pointer on the button; out: off it
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("look");
    QTest::newRow("pointer over") << "in" << 0 << "over";
    QTest::newRow("pointer over, then off") << "in out" << 0 << "normal";
    QTest::newRow("held") << "in press" << 0 << "pressed";
    QTest::newRow("pressed and released over it") << "in press release" << 1 << "over";
    QTest::newRow("pressed, pointer leaves, released elsewhere")
        << "in press out release-out" << 0 << "normal";
    QTest::newRow("pressed, released elsewhere") << "in press release-out" << 0 << "normal";
    QTest::newRow("pressed, pointer leaves") << "in press out" << 0 << "normal";
    // Coming back over the button does not turn a release into a click: the count stays 0, yet the
    // look is "over".
    QTest::newRow("pressed, pointer leaves and comes back, released over it")
        << "in press out in release" << 0 << "over";
    QTest::newRow("clicked twice") << "in press release press release" << 2 << "over";
  }

  void theSkinnedButtonFollowsItsStates() {
    QFETCH(QString, steps);
    QFETCH(int, clicks);
    QFETCH(QString, look);
    QWidget* window = OpenWindow(kProbe);
    QVERIFY(window != nullptr);
    auto* button = qobject_cast<QAbstractButton*>(ControlOf(window, "按钮EX1"));
    QVERIFY(button != nullptr);
    const QPoint inside = button->geometry().center();
    const QPoint outside(20, 100);
    // The normal face is rendered before any pointer event; the "normal" rows later compare
    // against it pixel for pixel.
    const QImage normalLook = Rendered(button);

    MoveTo(window, outside);  // the pointer comes over the window first
    bool holding = false;
    for (const QString& step : steps.split(' ')) {
      if (step == "in") MoveTo(window, inside);
      if (step == "out") MoveTo(window, outside);
      if (step == "press") Press(window, inside);
      if (step == "release") Release(window, inside);
      if (step == "release-out") Release(window, outside);
      // holding becomes true on "press" and stays true until a release step. For "in press out" it
      // ends true, so the button is let go at the end and the next row does not start with it
      // held.
      holding = step == "press" || (holding && !step.startsWith("release"));
    }
    QCOMPARE(probeClicks, clicks);

    // The face by its colour beside the caption: the skin's pictures at alpha
    // 179 over the white body.
    const auto face = [](int grey) { return QColor(grey, grey + 1, grey + 1); };
    // Each look maps to a colour: "normal" expects (244, 247, 249), "over" expects face(230) =
    // (230, 231, 231) and "pressed" expects face(215).
    const QColor expected = look == "normal" ? QColor(244, 247, 249)
                            : look == "over" ? face(230)
                                             : face(215);
    const QImage shown = Rendered(button);
    // Column 6 at mid-height lies on the face beside the caption, so it shows the face colour
    // alone.
    QVERIFY_COLOUR(PixelOf(shown, 6, shown.height() / 2), expected);
    if (look == "normal") QCOMPARE(shown, normalLook);
    if (holding) Release(window, outside);
  }

  // The start button's accessible name comes from its caption, and its role is a plain button.
  void theSkinnedButtonIsAnAccessiblePushButtonNamedByItsCaption() {
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(ControlOf(window, win::kStartButton));
    QVERIFY(button != nullptr);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("开始"));
  }

  void writingTheCaptionRedrawsTheButtonAtOnce() {
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    QWidget* button = ControlOf(window, win::kStartButton);
    // Waiting until the screen matches a fresh render makes before a settled picture, not one
    // caught halfway through painting.
    QTRY_COMPARE(OnScreen(button), Rendered(button));
    const QImage before = OnScreen(button);

    rt::SetText(win::kMainWindow, win::kStartButton, qv::text::Gbk("停止"));
    // Reading the text back returns the same encoded bytes that were written.
    QCOMPARE(rt::GetText(win::kMainWindow, win::kStartButton), qv::text::Gbk("停止"));
    QTRY_COMPARE(OnScreen(button), Rendered(button));
    QVERIFY(OnScreen(button) != before);
    // In the same look: the caption glows dark on the same face.
    const QImage after = OnScreen(button);
    // Column 6 at mid-height shows the face, which must keep its colour while only the caption
    // changes.
    QCOMPARE(after.pixelColor(6, after.height() / 2), before.pixelColor(6, before.height() / 2));
    QVERIFY(HasPixel(after, after.rect(), [](QColor c) { return c.lightness() < 60; }));
  }

  void theProgramIconIsTheSkinsIcon() {
    const QIcon before = QApplication::windowIcon();
    const unsigned char notAPicture[] = {'n', 'o', 'p', 'e'};
    // Four bytes that are no picture leave the application icon as it was, so its cacheKey is
    // unchanged.
    rt::SetProgramIcon(notAPicture);
    QCOMPARE(QApplication::windowIcon().cacheKey(), before.cacheKey());

    rt::SetProgramIcon(win::skin::IconPng());
    QVERIFY(QApplication::windowIcon().cacheKey() != before.cacheKey());
    QWidget* window = OpenWindow(win::kMainWindow);
    QVERIFY(window != nullptr);
    // The icon is read from the opened main window at 16 x 16. Its corner must be transparent and
    // its centre opaque.
    const QImage icon = window->windowIcon().pixmap(16, 16).toImage();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);  // the transparent surround
    QCOMPARE(icon.pixelColor(8, 8).alpha(), 255);
  }
};

// QTEST_MAIN creates the QApplication and runs the private slots. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SkinTest)
#include "skin_test.moc"
