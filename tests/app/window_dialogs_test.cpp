// The window's dialogs: the browser opener tells xdg-open's failure to start and its failing exit,
// and the video dialog tells the quality chosen.
#include "app/shell/window_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace lumiframe::app {

// Runs WindowDialogs for real and answers it from outside: a small shell script plays xdg-open,
// and a queued timer plays the user of the video dialog. Each test sets its part up before the
// call it checks, because the opener is looked up on PATH and the dialog holds the caller until it
// is closed. PATH belongs to the whole process, so cleanup puts the saved value back and removes
// the script after each row.
class WindowDialogsTest : public QObject {
  Q_OBJECT

 private:
  // Puts a stand-in xdg-open running script first on the path; none when script is empty.
  void UseOpener(const QString& script) {
    if (!script.isEmpty()) {
      QFile opener(folder_.filePath("xdg-open"));
      QVERIFY(opener.open(QIODevice::WriteOnly));
      opener.write(("#!/bin/sh\n" + script + "\n").toUtf8());
      // Closed before it is run: Linux refuses to execute a file that is still open for writing.
      opener.close();
      opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    }
    // The folder becomes the whole path, so with an empty script not even an xdg-open installed on
    // the machine is found. The scripts still run, since /bin/sh is named in full and exit and
    // echo are built into the shell.
    qputenv("PATH", folder_.path().toUtf8());
  }

  QTemporaryDir folder_;
  // Read when the test object is made, before a test has changed the variable.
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
    // The shell creates the file before echo writes to it, so waiting for the file alone could
    // read it empty.
    QTRY_VERIFY(QFile(received).size() > 0);
    QFile file(received);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), QByteArray("http://127.0.0.1:1/show.html"));
  }

  void theVideoDialogTellsItsQuality_data() {
    QTest::addColumn<QString>("chosen");  // empty: left as it opens
    QTest::addColumn<int>("quality");
    QTest::newRow("as it opens") << "" << static_cast<int>(publish::VideoQuality::kGood);
    QTest::newRow("fast") << "Fast" << static_cast<int>(publish::VideoQuality::kFast);
    QTest::newRow("best") << "Best" << static_cast<int>(publish::VideoQuality::kBest);
  }
  void theVideoDialogTellsItsQuality() {
    QFETCH(QString, chosen);
    QFETCH(int, quality);
    const QString video = folder_.filePath("show.mp4");
    // Queued before AskVideo, which returns only when its dialog closes; the timer fires in the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // The quality box is found through the label it is the buddy of, so the test needs no
        // access to the dialog's members.
        auto* box = qobject_cast<QComboBox*>(label->buddy());
        if (label->text() == "&Quality:" && box && !chosen.isEmpty()) box->setCurrentText(chosen);
      }
      dialog->selectFile(video);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it, but checks the name in it
    });
    WindowDialogs dialogs(nullptr);
    const std::optional<VideoRequest> request =
        dialogs.AskVideo(folder_.filePath("album.mp4").toStdString());
    QVERIFY(request);
    QCOMPARE(QString::fromStdString(request->path.string()), video);
    QCOMPARE(static_cast<int>(request->quality), quality);
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::WindowDialogsTest)
#include "window_dialogs_test.moc"
