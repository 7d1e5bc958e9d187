// Message boxes: Windows flags to icon, buttons and default button, answered
// by pressing a button or a key as a person would; the buttons and title bar
// of a Chinese Windows, read through accessibility.

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "support/loop_script.h"
#include "runtime/message_box.h"
#include "text/encoding.h"

namespace rt = qv::runtime;
using qv::text::Gbk;

// Registers these enum and flag types with Qt's meta-type system so the QTest data columns below
// can carry them and QFETCH can read them.
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

using Buttons = QMessageBox::StandardButtons;

// The platform themes of several desktops put pictures on a box's buttons.
class PicturesOnBoxButtons final : public QProxyStyle {
 public:
  // Turns SH_DialogButtonBox_ButtonsHaveIcons on for every box, so buttonsReadAsOnAChineseWindows
  // shows that the message box drops button pictures even when the style asks for them.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// A button as accessibility presents it, with what a person sees on it.
struct ShownButton {
  // Accessible name, which is the label text read out for the button.
  QString name;
  // First key binding of the press action; value(0) leaves it empty when the button has no access
  // key.
  QString accessKey;
  // Taken from the accessible state's defaultButton flag.
  bool isDefault = false;
  // True when the widget carries a non-null icon.
  bool hasPicture = false;
};

// The box's buttons from left to right.
std::vector<ShownButton> ShownButtons(QMessageBox& box) {
  QList<QAbstractButton*> buttons = box.buttons();
  // Sorts by each button's x offset inside the box, so the result follows the on-screen order
  // rather than the order of the buttons() list.
  std::sort(buttons.begin(), buttons.end(), [&box](QAbstractButton* a, QAbstractButton* b) {
    return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
  });
  std::vector<ShownButton> shown;
  for (QAbstractButton* button : buttons) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    shown.push_back({accessible->text(QAccessible::Name),
                     actions->keyBindingsForAction(actions->pressAction()).value(0),
                     accessible->state().defaultButton != 0, !button->icon().isNull()});
  }
  return shown;
}

// Shows a box with `flags` and runs `look` on it once it is open; the box is
// then answered with its first button.
void LookAtBox(unsigned flags, const std::function<void(QMessageBox&)>& look) {
  // The step looks at the box first and then clicks its first button, so MessageBox returns and
  // the test goes on. Returning true ends the step.
  qv::test::LoopScript script({qv::test::AnswerBox([&](QMessageBox& box) {
    look(box);
    box.buttons().constFirst()->click();
    return true;
  })});
  qv::runtime::MessageBox("text", flags, "title");
  QVERIFY(script.Done());
}

// A step: once the box is active, answers it with the key, as a person would.
qv::test::LoopScript::Step PressKeyOnBox(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  return qv::test::AnswerBox([key, modifiers](QMessageBox& box) {
    // Keys sent before the box is active could reach another window. Returning false leaves the
    // step pending so it is tried again later.
    if (!box.isActiveWindow()) return false;
    QTest::keyClick(&box, key, modifiers);
    return true;
  });
}

}  // namespace

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Installed once for the whole run; QApplication takes ownership of the style object.
  void initTestCase() { QApplication::setStyle(new PicturesOnBoxButtons); }

  void flagsGiveIconButtonsAndAnswers_data() {
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("pressed");
    QTest::addColumn<int>("answer");
    // Each row gives flags, the expected icon and standard buttons, the button to press, and the
    // id MessageBox must return. Flags 68 has two rows, one for each answer.
    QTest::newRow("16 error") << 16u << QMessageBox::Critical << Buttons(QMessageBox::Ok)
                              << QMessageBox::Ok << rt::kIdOk;
    QTest::newRow("48 warning") << 48u << QMessageBox::Warning << Buttons(QMessageBox::Ok)
                                << QMessageBox::Ok << rt::kIdOk;
    QTest::newRow("64 information") << 64u << QMessageBox::Information
                                    << Buttons(QMessageBox::Ok) << QMessageBox::Ok << rt::kIdOk;
    QTest::newRow("68 yes") << 68u << QMessageBox::Information
                            << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::Yes
                            << rt::kIdYes;
    QTest::newRow("68 no") << 68u << QMessageBox::Information
                           << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::No
                           << rt::kIdNo;
  }

  void flagsGiveIconButtonsAndAnswers() {
    QFETCH(unsigned, flags);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(QMessageBox::StandardButton, pressed);
    QFETCH(int, answer);

    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    Buttons shownButtons;
    QString title;
    QString text;
    bool appModalWithoutOwner = false;
    bool plainText = false;
    // The first step records what the open box shows. The second presses the row's button, which
    // makes MessageBox return so its result can be compared.
    qv::test::LoopScript script({
        [&] {
          QMessageBox* box = qv::test::OpenMessageBox();
          if (box == nullptr) return false;
          shownIcon = box->icon();
          shownButtons = box->standardButtons();
          title = box->windowTitle();
          text = box->text();
          // The box must block the whole application while having no parent widget.
          appModalWithoutOwner =
              box->windowModality() == Qt::ApplicationModal && box->parentWidget() == nullptr;
          plainText = box->textFormat() == Qt::PlainText;
          return true;
        },
        qv::test::PressBoxButton(pressed),
    });
    // The GBK text and title must arrive as the same Unicode strings. The box must show them as
    // plain text, so markup-like characters appear as typed.
    QCOMPARE(rt::MessageBox(Gbk("请选择一个班再开始抽取！"), flags, Gbk("未选择班级")), answer);
    QVERIFY(script.Done());
    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(title, QStringLiteral("未选择班级"));
    QCOMPARE(text, QStringLiteral("请选择一个班再开始抽取！"));
    QVERIFY(appModalWithoutOwner);
    QVERIFY(plainText);
  }

  void buttonsReadAsOnAChineseWindows_data() {
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("accessKeys");
    // OK boxes show a single label with no access key. The Yes/No box labels carry (Y) and (N),
    // which accessibility reports as Alt+Y and Alt+N.
    QTest::newRow("16 error") << 16u << QStringList{QStringLiteral("确定")} << QStringList{""};
    QTest::newRow("48 warning") << 48u << QStringList{QStringLiteral("确定")}
                                << QStringList{""};
    QTest::newRow("64 information") << 64u << QStringList{QStringLiteral("确定")}
                                    << QStringList{""};
    QTest::newRow("68 yes and no")
        << 68u << QStringList{QStringLiteral("是(Y)"), QStringLiteral("否(N)")}
        << QStringList{QStringLiteral("Alt+Y"), QStringLiteral("Alt+N")};
  }

  void buttonsReadAsOnAChineseWindows() {
    QFETCH(unsigned, flags);
    QFETCH(QStringList, names);
    QFETCH(QStringList, accessKeys);
    std::vector<ShownButton> shown;
    LookAtBox(flags, [&](QMessageBox& box) { shown = ShownButtons(box); });
    // Counts are compared first so the loop below never indexes past the end of shown.
    QCOMPARE(static_cast<qsizetype>(shown.size()), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
      const ShownButton& button = shown[static_cast<std::size_t>(i)];
      QCOMPARE(button.name, names[i]);
      QCOMPARE(button.accessKey, accessKeys[i]);
      // Only the leftmost button may be the default, and no button may keep a picture despite
      // PicturesOnBoxButtons.
      QCOMPARE(button.isDefault, i == 0);
      QVERIFY2(!button.hasPicture, qPrintable(button.name));
    }
  }

  void titleBarHasOnlyACloseButtonAndAYesNoBoxNone_data() {
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<bool>("closeButton");
    // Flags 48 gives an OK box, which keeps its close button; flags 68 gives a Yes/No box, which
    // has none.
    QTest::newRow("OK") << 48u << true;
    QTest::newRow("Yes and No") << 68u << false;
  }

  void titleBarHasOnlyACloseButtonAndAYesNoBoxNone() {
    QFETCH(unsigned, flags);
    QFETCH(bool, closeButton);
    Qt::WindowFlags shown;
    LookAtBox(flags, [&](QMessageBox& box) { shown = box.windowFlags(); });
    // CustomizeWindowHint lets the other hints decide which title-bar buttons appear. Minimise,
    // maximise and help must all be absent.
    QVERIFY(shown & Qt::CustomizeWindowHint);
    QVERIFY(shown & Qt::WindowTitleHint);
    QCOMPARE(bool(shown & Qt::WindowCloseButtonHint), closeButton);
    QVERIFY(!(shown & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
  }

  void accessKeysAnswerWithOrWithoutAlt_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("answer");
    // Plain Y and N answer the box just as their Alt forms do.
    QTest::newRow("Y") << Qt::Key_Y << Qt::KeyboardModifiers() << rt::kIdYes;
    QTest::newRow("N") << Qt::Key_N << Qt::KeyboardModifiers() << rt::kIdNo;
    QTest::newRow("Alt+Y") << Qt::Key_Y << Qt::KeyboardModifiers(Qt::AltModifier)
                           << rt::kIdYes;
    QTest::newRow("Alt+N") << Qt::Key_N << Qt::KeyboardModifiers(Qt::AltModifier)
                           << rt::kIdNo;
  }

  void accessKeysAnswerWithOrWithoutAlt() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, answer);
    qv::test::LoopScript script({PressKeyOnBox(key, modifiers)});
    // Flags 68 shows Yes and No, so the key decides between kIdYes and kIdNo.
    QCOMPARE(rt::MessageBox("text", 68, "title"), answer);
    QVERIFY(script.Done());
  }

  void enterPressesTheFirstButton_data() {
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << 64u << rt::kIdOk;
    // Return picks the first button, which is OK or Yes.
    QTest::newRow("Yes and No") << 68u << rt::kIdYes;
  }

  void enterPressesTheFirstButton() {
    QFETCH(unsigned, flags);
    QFETCH(int, answer);
    qv::test::LoopScript script({PressKeyOnBox(Qt::Key_Return)});
    QCOMPARE(rt::MessageBox("text", flags, "title"), answer);
    QVERIFY(script.Done());
  }

  void escapeAnswersOnlyAnOkBox() {
    // On an OK box, Escape closes it with the OK answer.
    qv::test::LoopScript okBox({PressKeyOnBox(Qt::Key_Escape)});
    QCOMPARE(rt::MessageBox("text", 48, "title"), rt::kIdOk);
    QVERIFY(okBox.Done());

    bool stillOpen = false;
    qv::test::LoopScript yesNoBox({
        [] {
          QMessageBox* box = qv::test::OpenMessageBox();
          if (box == nullptr) return false;
          QTest::keyClick(box, Qt::Key_Escape);
          box->close();
          return true;
        },
        [&] {
          stillOpen = qv::test::OpenMessageBox() != nullptr;
          return true;
        },
        qv::test::PressBoxButton(QMessageBox::No),
    });
    QCOMPARE(rt::MessageBox("text", 68, "title"), rt::kIdNo);
    QVERIFY(yesNoBox.Done());
    QVERIFY(stillOpen);
  }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
