// The progress window as the user meets it: its title, cancelling a running operation, where it
// opens, and the operation running beside the GUI thread rather than on it.
#include "app/commands/progress_window.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <optional>

#include "app/commands/run_with_progress.h"
#include "base/progress.h"

namespace lumiframe::app {
namespace {

// The progress window that blocks the program now; null when there is none.
ProgressWindow* ShownProgressWindow() {
  // The cast gives null both when no modal window is open and when the active one has another
  // type, so callers test the result before they use it.
  return qobject_cast<ProgressWindow*>(QApplication::activeModalWidget());
}

// Runs action on the GUI thread and returns once it has run; for work that acts as the user.
void OnGuiThread(const std::function<void()>& action) {
  // The blocking connection holds the calling thread until the GUI event loop has run the action.
  // Called on the GUI thread itself it would deadlock, so it is for code that runs as the work.
  QMetaObject::invokeMethod(qApp, action, Qt::BlockingQueuedConnection);
}

// One way for the user to cancel.
using CancelAction = std::function<void(ProgressWindow&)>;

}  // namespace
}  // namespace lumiframe::app

// QTest::addColumn and QFETCH need the type known to QVariant. The macro has to stand at global
// scope, hence the namespace closed above and opened again below.
Q_DECLARE_METATYPE(lumiframe::app::CancelAction)

namespace lumiframe::app {

class ProgressWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    settings_.emplace(dir_.filePath("settings.ini"), QSettings::IniFormat);
    // The file belongs to the test object's one temporary directory and outlives each test, so a
    // window position saved by an earlier test has to be removed here.
    settings_->clear();
    parent_.setGeometry(100, 100, 500, 400);
    parent_.show();
  }

  void TitleShowsThePercentageOfTheReportedPosition_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    // With lower equal to upper there is no span to divide by, and 0% is expected.
    QTest::newRow("empty range") << "Publish" << 0 << 0 << 0 << "Publish [0%]";
    // 1 of 3 is 33.3% and 2 of 3 is 66.7%, so the two rows together tell rounding to nearest from
    // cutting off.
    QTest::newRow("a third rounds down") << "Publish" << 0 << 3 << 1 << "Publish [33%]";
    QTest::newRow("two thirds round up") << "Publish" << 0 << 3 << 2 << "Publish [67%]";
    QTest::newRow("no title given") << "" << 0 << 4 << 4 << "Progress [100%]";
  }
  void TitleShowsThePercentageOfTheReportedPosition() {
    QFETCH(QString, title);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, position);
    QString shown;
    RunWithProgress(&parent_, *settings_, title, [&](base::Progress& progress) {
      progress.SetRange(lower, upper, 1);
      progress.MoveTo(position);
      // Queued after the updates, so it sees them applied.
      OnGuiThread([&] {
        // The worker is blocked while this runs, so writing `shown` needs no lock. It stays empty,
        // and the comparison fails, if no progress window is up.
        if (ProgressWindow* window = ShownProgressWindow()) shown = window->windowTitle();
      });
    });
    QTEST(shown, "expected");
  }

  void UserCancelStopsTheRunningWork_data() {
    QTest::addColumn<CancelAction>("cancel");
    QTest::newRow("Escape") << CancelAction(
        [](ProgressWindow& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    QTest::newRow("Cancel button") << CancelAction([](ProgressWindow& window) {
      QTest::mouseClick(window.findChild<QPushButton*>(), Qt::LeftButton);
    });
    QTest::newRow("closing the window")
        << CancelAction([](ProgressWindow& window) { window.close(); });
  }
  void UserCancelStopsTheRunningWork() {
    QFETCH(CancelAction, cancel);
    bool seenAtOnce = false;
    bool windowHidden = false;
    bool workReturned = false;
    const bool cancelled =
        RunWithProgress(&parent_, *settings_, "Publish", [&](base::Progress& progress) {
          OnGuiThread([&] {
            ProgressWindow* window = ShownProgressWindow();
            // The flags then stay false and the checks after the run fail, instead of a null
            // pointer being used here.
            if (window == nullptr) return;
            cancel(*window);
            // Read right after the user's action: the worker's very next check must see it.
            seenAtOnce = progress.StopRequested();
            // The worker is still waiting in OnGuiThread, so the window has to hide on the cancel
            // itself and not when the work ends.
            windowHidden = !window->isVisible();
          });
          // Checked after RunWithProgress is back, this shows that a cancelled run still waits for
          // its work to return.
          workReturned = true;
        });
    QVERIFY(cancelled);
    QVERIFY(seenAtOnce);
    QVERIFY(windowHidden);
    QVERIFY(workReturned);
  }

  void WorkThatRunsToItsEndIsNotCancelled() {
    const bool cancelled =
        RunWithProgress(&parent_, *settings_, "Publish", [](base::Progress& progress) {
          progress.SetRange(0, 10, 1);
          // Steps of 1 from 0 end the loop when Advance returns 10; reaching the upper bound must
          // not be reported as a cancel.
          while (progress.Advance() < 10) {
          }
        });
    QVERIFY(!cancelled);
  }

  void WorkRunsOffTheGuiThread() {
    QThread* workThread = nullptr;
    RunWithProgress(&parent_, *settings_, "Publish",
                    [&](base::Progress&) { workThread = QThread::currentThread(); });
    QVERIFY(workThread != nullptr);
    QVERIFY(workThread != qApp->thread());
  }

  void PositionIsSavedAndReusedByTheNextWindow_data() {
    QTest::addColumn<bool>("byCancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("finished") << false;
  }
  void PositionIsSavedAndReusedByTheNextWindow() {
    QFETCH(bool, byCancel);
    const QPoint moved(150, 90);
    {
      ProgressWindow first(&parent_, *settings_);
      first.show();
      first.move(moved);
      // Either way of ending the window has to save its position; the scope then destroys it
      // before the next window reads the settings.
      byCancel ? first.Cancel() : first.Finish();
    }
    QCOMPARE(settings_->value("ProgressWndSettings/X").toInt(), moved.x());
    QCOMPARE(settings_->value("ProgressWndSettings/Y").toInt(), moved.y());
    ProgressWindow next(&parent_, *settings_);
    next.show();
    QCOMPARE(next.pos(), moved);
  }

  void UnusableStoredPositionCentresTheWindowOverItsParent_data() {
    QTest::addColumn<QVariant>("x");
    QTest::addColumn<QVariant>("y");
    QTest::newRow("nothing stored") << QVariant() << QVariant();
    // Half a position counts as none: X alone must not place the window.
    QTest::newRow("only X stored") << QVariant(150) << QVariant();
    QTest::newRow("right of every screen") << QVariant(5000) << QVariant(90);
    QTest::newRow("above every screen") << QVariant(150) << QVariant(-300);
  }
  void UnusableStoredPositionCentresTheWindowOverItsParent() {
    QFETCH(QVariant, x);
    QFETCH(QVariant, y);
    // An invalid QVariant means the key is left out of the settings altogether, not stored as an
    // empty value.
    if (x.isValid()) settings_->setValue("ProgressWndSettings/X", x);
    if (y.isValid()) settings_->setValue("ProgressWndSettings/Y", y);
    ProgressWindow window(&parent_, *settings_);
    window.show();
    const QPoint offCentre = window.frameGeometry().center() - parent_.frameGeometry().center();
    QVERIFY2(
        offCentre.manhattanLength() <= 2,
        qPrintable(QStringLiteral("%1,%2 from the centre").arg(offCentre.x()).arg(offCentre.y())));
  }

 private:
  QTemporaryDir dir_;
  // Optional because init() builds it anew for each test. Declared after dir_, it is destroyed
  // before the folder is removed.
  std::optional<QSettings> settings_;
  QWidget parent_;
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::ProgressWindowTest)
#include "progress_window_test.moc"
