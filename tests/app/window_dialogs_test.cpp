// The window's browser opener: xdg-open's failure to start and its failing exit are both told.
#include "app/shell/window_dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace lumiframe::app {

class WindowDialogsTest : public QObject {
  Q_OBJECT

 private:
  // Puts a stand-in xdg-open running script first on the path; none when script is empty.
  void UseOpener(const QString& script) {
    if (!script.isEmpty()) {
      QFile opener(folder_.filePath("xdg-open"));
      QVERIFY(opener.open(QIODevice::WriteOnly));
      opener.write(("#!/bin/sh\n" + script + "\n").toUtf8());
      opener.close();
      opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    }
    qputenv("PATH", folder_.path().toUtf8());
  }

  QTemporaryDir folder_;
  QByteArray path_ = qgetenv("PATH");

 private slots:
  void cleanup() {
    qputenv("PATH", path_);
    QFile::remove(folder_.filePath("xdg-open"));
  }

  void noBrowserIsTold_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("xdg-open finds no browser") << "exit 3";
    QTest::newRow("no xdg-open") << "";
  }
  void noBrowserIsTold() {
    QFETCH(QString, script);
    UseOpener(script);
    WindowDialogs dialogs(nullptr);
    bool failed = false;
    dialogs.OpenInBrowser("http://127.0.0.1:1/show.html", [&failed] { failed = true; });
    QTRY_VERIFY(failed);
  }

  void theAddressGoesToTheBrowser() {
    const QString received = folder_.filePath("received");
    UseOpener("echo \"$1\" > " + received);
    WindowDialogs dialogs(nullptr);
    dialogs.OpenInBrowser("http://127.0.0.1:1/show.html", [] {});
    QTRY_VERIFY(QFile(received).size() > 0);
    QFile file(received);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), QByteArray("http://127.0.0.1:1/show.html"));
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::WindowDialogsTest)
#include "window_dialogs_test.moc"
