// The about window: its layout and picture, the details from the contact
// settings, opening the contact link, closing and reopening, the focus, and
// opening it from the main window.

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "embedded/kContactButtonPng.h"
#include "runtime/fonts.h"
#include "runtime/layout_registry.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"
#include "support/fake_program.h"
#include "support/loop_script.h"
#include "support/temp_dir.h"
#include "text/encoding.h"
#include "windows/about_window_layout.h"
#include "windows/main_window_driver.h"
#include "windows/program_folder.h"
#include "windows/register_windows.h"
#include "windows/window_names.h"

namespace rt = qv::runtime;
namespace win = qv::windows;
namespace fs = std::filesystem;
using Step = qv::test::LoopScript::Step;

// Registers std::string with Qt's meta-type system, which the data-driven cases need so that
// QTest::addColumn<std::string> and QFETCH can carry it.
Q_DECLARE_METATYPE(std::string)

namespace {

// The settings every case starts from: init copies them back into `settings` before each case, so
// changes made by one case do not reach the next.
constexpr win::ContactSettings kKnownSettings{
    .authorName = "测试作者",
    .messengerNumber = "10001",
    .emailAddress = "author@example.com",
    .contactLink = "https://example.com/contact?uin=10001&site=qv",
};
// What the details label shows for kKnownSettings: one labelled line per field, joined by "\r\n",
// with the values copied unchanged.
constexpr char kKnownDetails[] = "作者：测试作者\r\nQQ：10001\r\n邮箱：author@example.com";

// The settings this test program runs with; cases change them.
win::ContactSettings settings = kKnownSettings;

// Null while the about window is not open. WhenShown checks for that; the other helpers
// dereference it, so they are only for use while the window is shown.
QWidget* About() { return rt::FindOpenWindow(win::kAboutWindow); }

template <typename Widget = QWidget>
Widget* AboutControl(std::string_view name) {
  // Searches only the window's direct children, by object name. The name is converted with an
  // explicit length because a string_view need not end in a null byte. It yields null when no
  // child has that name and type.
  return About()->findChild<Widget*>(QString::fromUtf8(name.data(),
                                                       static_cast<qsizetype>(name.size())),
                                     Qt::FindDirectChildrenOnly);
}

// The text a control of the about window shows, as UTF-8.
std::string ShownInAbout(std::string_view control) {
  // A missing text and a GBK text that fails to convert both become "?", so a comparison with
  // expected text fails instead of matching an empty string.
  return qv::text::GbkToUtf8(rt::GetText(win::kAboutWindow, control).value_or("?"))
      .value_or("?");
}

// Steps for the about window's loop.
Step WhenShown() {
  // The null check comes first because About() stays null until loading has created the window.
  return [] { return About() != nullptr && QTest::qWaitForWindowExposed(About()); };
}

Step Escape() {
  return [] {
    qv::test::PressEscape(About());
    return true;
  };
}

// The button's centre is mapped into the window's coordinates because the click is sent to the
// window's handle rather than to the button.
void ClickContactButton() {
  const auto* button = AboutControl(win::kContactButton);
  QTest::mouseClick(About()->windowHandle(), Qt::LeftButton, {},
                    button->mapTo(About(), button->rect().center()));
}

Step ClickContact() {
  return [] {
    ClickContactButton();
    return true;
  };
}

// The details label as it was drawn, with its geometry and the height its text would need, kept
// for comparisons after the window has closed.
struct ShownLabel {
  QRect place;
  int neededHeight = 0;  // for the whole text at the label's width
  QImage image;
};

// Loads the about window as it is stored now and reads its details label.
std::optional<ShownLabel> ReadDetailsLabel() {
  // Filled in by the script's second step, while the window is shown. The grab is converted to
  // RGB32 so that pixel comparisons between two loads do not depend on the image format.
  ShownLabel shown;
  qv::test::LoopScript script({
      WhenShown(),
      [&] {
        auto* label = AboutControl<QLabel>(win::kDetailsLabel);
        shown = {label->geometry(), label->heightForWidth(label->width()),
                 label->grab().toImage().convertToFormat(QImage::Format_RGB32)};
        return true;
      },
      Escape(),
  });
  // Empty when loading fails or the script did not run to its end. In that case `shown` may still
  // hold its defaults.
  if (!rt::LoadWindowModally(win::kAboutWindow) || !script.Done()) return std::nullopt;
  return shown;
}

// A stand-in for the desktop's opener, first on PATH, that records the
// address it was started with. Every opener started during a watch inherits
// the write end of a pipe, so reading the pipe to its end waits until all of
// them have ended and the record is complete.
class StandInOpener {
 public:
  StandInOpener() {
    // The script appends its first argument to "$0.opened". $0 is the script's own path, so the
    // record lands next to it in folder_ (see Record).
    qv::test::WriteFakeProgram(folder_.path() / "xdg-open",
                               "printf '%s\\n' \"$1\" >> \"$0.opened\"");
    const char* path = std::getenv("PATH");
    // Putting the folder first makes this script win the PATH lookup. When PATH is unset, only the
    // folder and a trailing ":" remain.
    qputenv("PATH", QByteArray::fromStdString(folder_.path().string() + ":" +
                                              (path != nullptr ? path : "")));
  }
  ~StandInOpener() { EndWatch(); }
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;

  void StartWatch() {
    // Ends any earlier watch first, so that its descriptors are closed and the openers of an
    // earlier case are waited for before the record is removed.
    EndWatch();
    fs::remove(Record());
    // Without the pipe there is no way to wait for the openers, so the run stops.
    if (pipe(watch_) != 0) std::abort();
  }

  // The addresses opened since StartWatch, sorted, once every opener has ended.
  std::vector<std::string> Opened() {
    // Waits for every opener first, so that no line is still being written. A missing record reads
    // as an empty list, and the sort hides the order in which the openers finished.
    EndWatch();
    std::vector<std::string> lines;
    std::istringstream record(qv::test::ReadFileBytes(Record()).value_or(""));
    for (std::string line; std::getline(record, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
  }

 private:
  fs::path Record() const { return folder_.path() / "xdg-open.opened"; }

  void EndWatch() {
    // The write end must be closed here first: while this process holds it, read would never reach
    // end of file.
    if (watch_[1] >= 0) close(watch_[1]);
    if (watch_[0] >= 0) {
      char byte = 0;
      // read returns 0 only once every inherited write end has closed, meaning every opener has
      // exited; it returns -1 on an error.
      while (read(watch_[0], &byte, 1) > 0) {
      }
      close(watch_[0]);
    }
    // Marking both ends -1 makes a second call, such as the one from the destructor, do nothing.
    watch_[0] = watch_[1] = -1;
  }

  qv::test::TempDir folder_;
  // {-1, -1} means no watch is running.
  int watch_[2] = {-1, -1};
};

// Counts the dark pixels (the black text) in an area.
int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // A pixel with a grey level below 96 of 255 counts as dark. For example, QRect(0, 86, 292,
      // 8) covers rows 86 to 93, the last 8 rows of the 94-pixel label.
      if (qGray(image.pixel(x, y)) < 96) ++dark;
    }
  }
  return dark;
}

}  // namespace

// This program's own settings in place of the build's (a link seam: the
// library's definition is then not linked).
namespace qv::windows {
// Returns the file's mutable `settings`, so whatever a case stores there is what the window code
// reads from then on.
const ContactSettings& ConfiguredContactSettings() { return settings; }
}  // namespace qv::windows

class AboutWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<StandInOpener> opener_;

 private slots:
  // Fonts and window registration come before any case loads a window. The opener is created once,
  // so PATH is changed only once for the whole run.
  void initTestCase() {
    rt::InstallFonts();
    win::RegisterProgramWindows();

    opener_ = std::make_unique<StandInOpener>();
  }

  void cleanupTestCase() { opener_.reset(); }

  // Re-registers the stock layout, replacing one a previous case built from an AboutWindowTable.
  // It also starts a new watch, so Opened reports only this case's openings.
  void init() {
    settings = kKnownSettings;
    rt::RegisterWindowLayout(win::AboutWindowLayout());
    opener_->StartWatch();
  }

  void cleanup() { qv::test::DestroyClosingWindows(); }

  void opensCentredWithItsControlsInPlace() {
    QRect windowPlace;
    QString title;
    QRect buttonPlace, labelPlace;
    Qt::CursorShape buttonCursor = Qt::ArrowCursor;
    bool buttonOnTop = false;
    QImage buttonShows;
    std::string caption, details;
    QFont labelFont;
    Qt::Alignment labelAlignment;
    bool labelWraps = false;
    QPalette labelPalette;
    // Values are only captured inside the step and checked after the loop has ended, because
    // QCOMPARE returns from the enclosing function, which here would be the lambda.
    qv::test::LoopScript script({
        WhenShown(),
        [&] {
          windowPlace = QRect(About()->pos(), About()->size());
          title = About()->windowTitle();
          auto* button = AboutControl(win::kContactButton);
          auto* label = AboutControl<QLabel>(win::kDetailsLabel);
          buttonPlace = button->geometry();
          buttonCursor = button->cursor().shape();
          // The button is on top only if the widget under its own centre is the button itself.
          buttonOnTop = About()->childAt(buttonPlace.center()) == button;
          buttonShows = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
          caption = ShownInAbout(win::kContactButton);
          labelPlace = label->geometry();
          labelFont = label->font();
          labelAlignment = label->alignment();
          labelWraps = label->wordWrap();
          labelPalette = label->palette();
          details = ShownInAbout(win::kDetailsLabel);
          return true;
        },
        Escape(),
    });
    QVERIFY(rt::LoadWindowModally(win::kAboutWindow));
    QVERIFY(script.Done());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the screen with integer halves. For example, on a 1920×1080 screen: x = (1920 −
    // 298) / 2 = 811 and y = (1080 − 131) / 2 = 474.
    QCOMPARE(windowPlace,
             QRect((screen.width() - 298) / 2, (screen.height() - 131) / 2, 298, 131));
    QCOMPARE(title, QString());

    QCOMPARE(buttonPlace, QRect(186, 66, 77, 22));
    QCOMPARE(buttonCursor, Qt::PointingHandCursor);
    QVERIFY(buttonOnTop);
    // The picture covers the whole button; its caption stays its text.
    const QImage picture = QImage::fromData(kContactButtonPng, sizeof kContactButtonPng);
    // The picture is exactly the button's size and has no alpha, so the grabbed button must equal
    // it pixel for pixel.
    QCOMPARE(picture.size(), QSize(77, 22));
    QVERIFY(!picture.hasAlphaChannel());
    QCOMPARE(buttonShows, picture.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(caption, std::string("按钮"));

    // The label spans x 4 to 296 and y 34 to 128, inside the 298×131 window.
    QCOMPARE(labelPlace, QRect(4, 34, 292, 94));
    QCOMPARE(labelFont.pixelSize(), 24);
    QCOMPARE(QFontInfo(labelFont).family(), QStringLiteral("WenQuanYi Micro Hei"));
    QCOMPARE(labelAlignment, Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(labelWraps);
    QCOMPARE(labelPalette.color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(labelPalette.color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(details, std::string(kKnownDetails));
  }

  void detailsTextFromTheSettings_data() {
    QTest::addColumn<std::string>("name");
    QTest::addColumn<std::string>("number");
    QTest::addColumn<std::string>("email");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("all three") << std::string("张 三") << std::string("12345")
                               << std::string("zs@example.com")
                               << std::string("作者：张 三\r\nQQ：12345\r\n邮箱：zs@example.com");
    QTest::newRow("only the e-mail address")
        << std::string() << std::string() << std::string("a@b.c")
        << std::string("作者：\r\nQQ：\r\n邮箱：a@b.c");
    // When all three fields are empty, the text is empty too, with no labels; a single filled
    // field still brings all three labels.
    QTest::newRow("none") << std::string() << std::string() << std::string() << std::string();
  }

  void detailsTextFromTheSettings() {
    QFETCH(std::string, name);
    QFETCH(std::string, number);
    QFETCH(std::string, email);
    QFETCH(std::string, expected);
    QCOMPARE(win::AuthorDetailsText(
                 {.authorName = name, .messengerNumber = number, .emailAddress = email}),
             expected);
  }

  void longDetailsWrapInsideTheLabelAndAreCutAtItsEdges() {
    const std::optional<ShownLabel> shortDetails = ReadDetailsLabel();
    // The first read uses the layout registered by init. This table's layout, with values too long
    // for the label, then replaces it for the second read.
    const win::AboutWindowTable table({
        .authorName = "一位名字非常非常长的作者，他的名字一行写不下",
        .messengerNumber = "123456789012345",
        .emailAddress = "a.rather.long.address@a.long.example.com",
    });
    rt::RegisterWindowLayout(table.Layout());
    const std::optional<ShownLabel> longDetails = ReadDetailsLabel();
    QVERIFY(shortDetails && longDetails);

    QCOMPARE(longDetails->place, QRect(4, 34, 292, 94));
    // A needed height above the label's 94 pixels shows that the wrapped text is taller than the
    // label.
    QVERIFY2(longDetails->neededHeight > 94,
             qPrintable(QString::number(longDetails->neededHeight)));
    // Both begin with "作者" drawn at the top-left corner; the long ones reach
    // down to the bottom edge, where they are cut.
    const QRect firstWord(0, 0, 48, 24);
    QVERIFY(DarkPixels(longDetails->image, firstWord) > 0);
    QCOMPARE(longDetails->image.copy(firstWord), shortDetails->image.copy(firstWord));
    // Dark pixels in the bottom 8 rows show that the text runs down to the label's lower edge.
    QVERIFY(DarkPixels(longDetails->image, QRect(0, 86, 292, 8)) > 0);
  }

  void aClickOpensTheLinkOncePerClickAndTheWindowStaysOpen() {
    bool stillOpen = false;
    std::string detailsAfter;
    qv::test::LoopScript script({
        WhenShown(),
        [&] {
          ClickContactButton();
          ClickContactButton();
          // The space bar on the focused button clicks it too.
          QTest::keyClick(AboutControl(win::kContactButton), Qt::Key_Space);
          stillOpen = About()->isVisible();
          detailsAfter = ShownInAbout(win::kDetailsLabel);
          return true;
        },
        Escape(),
    });
    QVERIFY(rt::LoadWindowModally(win::kAboutWindow));
    QVERIFY(script.Done());
    QVERIFY(stillOpen);
    QCOMPARE(detailsAfter, std::string(kKnownDetails));
    const std::string link(kKnownSettings.contactLink);
    // Two mouse clicks and one Space press give three openings of the same link.
    QCOMPARE(opener_->Opened(), (std::vector<std::string>{link, link, link}));
  }

  void onlyAWebAddressIsOpened_data() {
    QTest::addColumn<std::string>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http with a Chinese path") << std::string("http://example.com/作者?q=1") << true;
    QTest::newRow("another scheme") << std::string("ftp://example.com/a") << false;
    QTest::newRow("mail") << std::string("mailto:author@example.com") << false;
    QTest::newRow("no scheme") << std::string("www.example.com") << false;
    // The emoji has no GBK form, so the link is not opened.
    QTest::newRow("not held by GBK") << std::string("https://example.com/\U0001F600") << false;
  }

  void onlyAWebAddressIsOpened() {
    QFETCH(std::string, link);
    QFETCH(bool, opened);
    // Only the link changes; the layout registered by init stays in place.
    settings.contactLink = link;
    qv::test::LoopScript script({WhenShown(), ClickContact(), Escape()});
    QVERIFY(rt::LoadWindowModally(win::kAboutWindow));
    QVERIFY(script.Done());
    QCOMPARE(opener_->Opened(),
             opened ? std::vector<std::string>{link} : std::vector<std::string>{});
  }

  void emptySettingsShowNoDetailsAndOpenNothing() {
    settings = {};
    // The layout is rebuilt from the emptied settings, so that the label shows their empty text.
    const win::AboutWindowTable table(settings);
    rt::RegisterWindowLayout(table.Layout());
    std::string details = "?";
    qv::test::LoopScript script({
        WhenShown(),
        [&] {
          details = ShownInAbout(win::kDetailsLabel);
          return true;
        },
        ClickContact(),
        Escape(),
    });
    QVERIFY(rt::LoadWindowModally(win::kAboutWindow));
    QVERIFY(script.Done());
    QCOMPARE(details, std::string());
    QCOMPARE(opener_->Opened(), std::vector<std::string>{});
  }

  void escClosesItAndTheNextOpeningShowsTheStoredTextsCentredAgain() {
    qv::test::LoopScript first({
        WhenShown(),
        [] {
          rt::SetText(win::kAboutWindow, win::kDetailsLabel, qv::text::Gbk("改过的文字"));
          About()->move(3, 3);
          return true;
        },
        Escape(),
    });
    QVERIFY(rt::LoadWindowModally(win::kAboutWindow));
    QVERIFY(first.Done());
    // A null About() here shows that Esc destroyed the window, not merely hid it.
    QVERIFY(About() == nullptr);

    std::string details;
    QPoint place;
    qv::test::LoopScript second({
        WhenShown(),
        [&] {
          details = ShownInAbout(win::kDetailsLabel);
          place = About()->pos();
          return true;
        },
        Escape(),
    });
    QVERIFY(rt::LoadWindowModally(win::kAboutWindow));
    QVERIFY(second.Done());
    // The text set in the first opening is gone, and the window is centred again despite the move.
    QCOMPARE(details, std::string(kKnownDetails));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(place, QPoint((screen.width() - 298) / 2, (screen.height() - 131) / 2));
  }

  void tabKeepsTheFocusOnTheContactButton() {
    std::vector<QString> focused;
    qv::test::LoopScript script({
        WhenShown(),
        [&] {
          // Activates the window so that the application's focus widget belongs to it before the
          // keys are sent.
          QApplication::setActiveWindow(About());
          const auto focusName = [] {
            return QApplication::focusWidget() != nullptr
                       ? QApplication::focusWidget()->objectName()
                       : QString();
          };
          focused.push_back(focusName());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          focused.push_back(focusName());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
          focused.push_back(focusName());
          return true;
        },
        Escape(),
    });
    QVERIFY(rt::LoadWindowModally(win::kAboutWindow));
    QVERIFY(script.Done());
    const QString button = QStringLiteral("按钮1");
    QCOMPARE(focused, (std::vector<QString>{button, button, button}));
  }

  void aPressOnTheMainWindowsLinkOpensItAndEscGivesTheMainWindowBack() {
    const qv::test::ProgramFolder folder;
    rt::LoadStartupWindow(win::kMainWindow);
    QWidget* main = qv::test::MainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    const QPoint link = qv::test::CentreInWindow(*qv::test::MainControl(win::kAuthorLink));

    // Opens the about window by a press alone; the release comes while it
    // is open, then Esc closes it.
    int openings = 0;
    // Only the press is sent from outside. Because it returns only once the about window is gone,
    // the release has to be sent from within the about window's loop.
    const auto pressLink = [&] {
      qv::test::LoopScript script({
          WhenShown(),
          [&] {
            ++openings;
            QTest::mouseRelease(main->windowHandle(), Qt::LeftButton, {}, link);
            return true;
          },
          Escape(),
      });
      // Returns once the about window has gone.
      QTest::mousePress(main->windowHandle(), Qt::LeftButton, {}, link);
      return script.Done();
    };
    QVERIFY(pressLink());
    QVERIFY(About() == nullptr);
    // The main window takes input again: the next press opens it again.
    QVERIFY(pressLink());
    QCOMPARE(openings, 2);
    QVERIFY(main->isVisible());
  }
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
