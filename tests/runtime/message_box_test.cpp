// Message boxes: Windows flags to icon, buttons and default button, answered
// by pressing a button as a person would.

#include <QMessageBox>
#include <QTest>

#include <string>

#include "support/loop_script.h"
#include "runtime/message_box.h"
#include "text/encoding.h"

namespace rt = qv::runtime;
using qv::text::Gbk;

Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

namespace {

using Buttons = QMessageBox::StandardButtons;

}  // namespace

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void flagsGiveIconButtonsAndAnswers_data() {
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("pressed");
    QTest::addColumn<int>("answer");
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
    qv::test::LoopScript script({
        [&] {
          QMessageBox* box = qv::test::OpenMessageBox();
          if (box == nullptr) return false;
          shownIcon = box->icon();
          shownButtons = box->standardButtons();
          title = box->windowTitle();
          text = box->text();
          appModalWithoutOwner =
              box->windowModality() == Qt::ApplicationModal && box->parentWidget() == nullptr;
          plainText = box->textFormat() == Qt::PlainText;
          return true;
        },
        qv::test::PressBoxButton(pressed),
    });
    QCOMPARE(rt::MessageBox(Gbk("请选择一个班再开始抽取！"), flags, Gbk("未选择班级")), answer);
    QVERIFY(script.Done());
    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(title, QStringLiteral("未选择班级"));
    QCOMPARE(text, QStringLiteral("请选择一个班再开始抽取！"));
    QVERIFY(appModalWithoutOwner);
    QVERIFY(plainText);
  }

  void enterPressesTheFirstButton_data() {
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << 64u << rt::kIdOk;
    QTest::newRow("Yes and No") << 68u << rt::kIdYes;
  }

  void enterPressesTheFirstButton() {
    QFETCH(unsigned, flags);
    QFETCH(int, answer);
    qv::test::LoopScript script({[] {
      QMessageBox* box = qv::test::OpenMessageBox();
      if (box == nullptr) return false;
      QTest::keyClick(box, Qt::Key_Return);
      return true;
    }});
    QCOMPARE(rt::MessageBox("text", flags, "title"), answer);
    QVERIFY(script.Done());
  }

  void escapeAnswersOnlyAnOkBox() {
    qv::test::LoopScript okBox({[] {
      QMessageBox* box = qv::test::OpenMessageBox();
      if (box == nullptr) return false;
      QTest::keyClick(box, Qt::Key_Escape);
      return true;
    }});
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
