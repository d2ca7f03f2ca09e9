// The main window's stored placement: first start, the save rules, screens that went away, Shift.
#include "app/window_settings.h"

#include <QTemporaryDir>
#include <QTest>

#include "app/main_frame.h"
#include "scripted_dialogs.h"

namespace lumiframe::app {

class WindowSettingsTest : public QObject {
  Q_OBJECT

 private:
  QString IniPath() const { return folder_.filePath("settings.ini"); }

  QTemporaryDir folder_;

 private slots:
  void cleanup() { QFile::remove(IniPath()); }

  void aFirstStartHasTheDefaults() {
    QSettings settings(IniPath(), QSettings::IniFormat);
    const WindowSettings loaded = LoadWindowSettings(settings);
    QCOMPARE(loaded.Frame(), QRect(50, 50, 800, 600));
    QCOMPARE(loaded.leftFrame, 220);
    QCOMPARE(loaded.previewHeight, 200);
    QVERIFY(!loaded.isMax);
  }

  void saveRules_data() {
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QRect>("frameAfter");
    QTest::addColumn<bool>("isMaxAfter");
    QTest::addColumn<int>("leftFrameAfter");
    const QRect stored(10, 20, 900, 700);
    const QRect current(30, 40, 1000, 750);
    QTest::newRow("normal: everything") << false << false << current << false << 250;
    QTest::newRow("maximized: the flag and the panes") << true << false << stored << true << 250;
    QTest::newRow("minimized: nothing") << false << true << stored << false << 220;
  }
  void saveRules() {
    QFETCH(bool, maximized);
    QFETCH(bool, minimized);
    QFETCH(QRect, frameAfter);
    QFETCH(bool, isMaxAfter);
    QFETCH(int, leftFrameAfter);
    QSettings settings(IniPath(), QSettings::IniFormat);
    SaveWindowSettings(settings, {QRect(10, 20, 900, 700), false, false, 220, 200});
    SaveWindowSettings(settings, {QRect(30, 40, 1000, 750), maximized, minimized, 250, 180});
    const WindowSettings loaded = LoadWindowSettings(settings);
    QCOMPARE(loaded.Frame(), frameAfter);
    QCOMPARE(loaded.isMax, isMaxAfter);
    QCOMPARE(loaded.leftFrame, leftFrameAfter);
  }

  void placementOnTheScreens_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("placed");
    const QList<QRect> screens{QRect(0, 0, 1920, 1080)};
    QTest::newRow("on the screen") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
    QTest::newRow("mostly off the right edge, title bar reachable")
        << QRect(1800, 100, 800, 600) << QRect(1800, 100, 800, 600);
    QTest::newRow("on a monitor that is gone")
        << QRect(2500, 100, 800, 600) << QRect(50, 50, 800, 600);
    QTest::newRow("larger than the screen that is left")
        << QRect(-5000, 0, 2500, 1500) << QRect(50, 50, 1920, 1080);
  }
  void placementOnTheScreens() {
    QFETCH(QRect, stored);
    QFETCH(QRect, placed);
    WindowSettings settings;
    settings.frameLeft = stored.left();
    settings.frameTop = stored.top();
    settings.frameWidth = stored.width();
    settings.frameHeight = stored.height();
    QCOMPARE(PlaceOnScreens(settings, {QRect(0, 0, 1920, 1080)}), placed);
  }

  // Shift at start-up: the defaults now, and the stored values replaced at the next save.
  void shiftStartsWithTheDefaultPlacement() {
    QSettings settings(IniPath(), QSettings::IniFormat);
    SaveWindowSettings(settings, {QRect(120, 90, 900, 700), false, false, 300, 250});
    testing::ScriptedDialogs dialogs;
    {
      CMainFrame frame(settings, {}, &dialogs, true);
      QCOMPARE(frame.geometry().size(), QSize(800, 600));
      frame.show();
      QVERIFY(frame.close());
    }
    QCOMPARE(LoadWindowSettings(settings).frameWidth, 800);
  }

  void theStoredPlacementIsUsedWithoutShift() {
    QSettings settings(IniPath(), QSettings::IniFormat);
    SaveWindowSettings(settings, {QRect(120, 90, 900, 700), false, false, 300, 250});
    testing::ScriptedDialogs dialogs;
    CMainFrame frame(settings, {}, &dialogs);
    QCOMPARE(frame.geometry().size(), QSize(900, 700));
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::WindowSettingsTest)
#include "window_settings_test.moc"
