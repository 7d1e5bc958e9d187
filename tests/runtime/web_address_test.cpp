// Opening a web address: the owner lookup, and which addresses reach the
// desktop's opener (a stand-in xdg-open on PATH that records its arguments).

#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/shell.h"
#include "runtime/web_address.h"
#include "support/temp_dir.h"
#include "text/encoding.h"

namespace rt = qv::runtime;
namespace fs = std::filesystem;

namespace {

// Reads a whole file as raw bytes into a string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

class WebAddressTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    opener_ = std::make_unique<qv::test::TempDir>();
    const fs::path script = opener_->path() / "xdg-open";
    // The script writes its argument count and then each argument on its own line to a temporary
    // file, then renames it. The args file therefore appears only when complete, and QTRY_VERIFY
    // never reads half of it.
    std::ofstream(script) << "#!/bin/sh\n"
                             "{ echo \"$#\"; printf '%s\\n' \"$@\"; } > \"$0.args.tmp\"\n"
                             "mv \"$0.args.tmp\" \"$0.args\"\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Puts the script's folder first on PATH so this xdg-open is found before any other. When PATH
    // is unset, only that folder is searched.
    qputenv("PATH", QByteArray::fromStdString(opener_->path().string() + ":" +
                                              (path != nullptr ? path : "")));
    args_ = opener_->path() / "xdg-open.args";
  }

  void cleanupTestCase() { opener_.reset(); }
  // Removing the args file after each test lets the next test tell whether the opener ran.
  void cleanup() { fs::remove(args_); }

  void ownerIsTheWindowWithExactlyThatTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("owner");
    QTest::newRow("the whole title") << "Microsoft Internet Explorer" << true;
    QTest::newRow("more words") << "Bing - Microsoft Internet Explorer" << false;
    QTest::newRow("a part") << "Internet Explorer" << false;
  }

  void ownerIsTheWindowWithExactlyThatTitle() {
    QFETCH(QString, title);
    QFETCH(bool, owner);
    QVERIFY(rt::WebBrowserOwner() == nullptr);
    QWidget window;
    window.setWindowTitle(title);
    // Only an exact title match makes the window the owner; a longer title or a part of it gives
    // no owner.
    QCOMPARE(rt::WebBrowserOwner() == &window, owner);
  }

  void onlyAbsoluteWebAddressesReachTheOpener_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    // Accepted addresses are http or https in any letter case and have a host, with no blanks or
    // line breaks. Each reaches the opener as one unchanged argument, shell characters included.
    QTest::newRow("http") << "http://example.com/a?b=1&c=2" << true;
    QTest::newRow("https") << "https://example.com" << true;
    QTest::newRow("scheme in capitals") << "HTTPS://EXAMPLE.COM/" << true;
    QTest::newRow("Chinese path") << "http://example.com/作者" << true;
    QTest::newRow("shell characters stay one argument") << "http://x/$(id);`id`|a'b\"" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no scheme") << "www.example.com" << false;
    QTest::newRow("other scheme") << "ftp://example.com" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no host") << "http://" << false;
    QTest::newRow("empty host") << "http:///path" << false;
    QTest::newRow("a blank inside") << "http://exa mple.com" << false;
    QTest::newRow("a blank before") << " http://example.com" << false;
    QTest::newRow("a line break") << "http://example.com\n--help" << false;
    QTest::newRow("option-like") << "--help" << false;
  }

  void onlyAbsoluteWebAddressesReachTheOpener() {
    QFETCH(QString, address);
    QFETCH(bool, opened);
    const std::string gbk = qv::text::Gbk(address.toStdString());
    QCOMPARE(qv::platform::ShellOpenWebAddress(gbk), opened);
    if (!opened) {
      // A refused address must not start the opener at all, so no args file appears.
      QVERIFY(!fs::exists(args_));
      return;
    }
    QTRY_VERIFY(fs::exists(args_));
    // The opener sees a count of 1 and the address as UTF-8, so the GBK input is converted back
    // before it is handed on.
    QCOMPARE(ReadFile(args_), "1\n" + address.toStdString() + "\n");
  }

  void invalidGbkIsNotOpened() {
    // The 0xFF byte is not valid GBK, so the whole address is refused.
    QVERIFY(!qv::platform::ShellOpenWebAddress("http://example.com/\xFF"));
  }

  void theRuntimeHandsTheAddressOn() {
    rt::OpenWebAddress("https://example.com/contact");
    QTRY_VERIFY(fs::exists(args_));
    QCOMPARE(ReadFile(args_), std::string("1\nhttps://example.com/contact\n"));
  }

 private:
  std::unique_ptr<qv::test::TempDir> opener_;
  fs::path args_;
};

QTEST_MAIN(WebAddressTest)
#include "web_address_test.moc"
