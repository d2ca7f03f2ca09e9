// The main window's stored placement: first start, the save rules, screens that went away, Shift,
// pane sizes over restarts, and a first window in which every page fits. The offscreen screen is
// 1280 x 1024 here.
#include "app/settings/window_settings.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/pages/right_view.h"
#include "app/shell/main_frame.h"
#include "scripted_dialogs.h"

namespace lumiframe::app {
namespace {

// Checks how the main window's placement is saved, loaded and turned into a frame, first with the
// settings functions on plain rectangles, then with CMainFrame windows that are closed and started
// again. What is stored goes through one INI file in a temporary folder, and cleanup removes it so
// that the next row starts with nothing stored. This rectangle has to equal the screen that main
// describes to the offscreen platform, because expected frames are worked out from it.
const QRect kScreen(0, 0, 1280, 1024);

}  // namespace

class WindowSettingsTest : public QObject {
  Q_OBJECT

 private:
  QString IniPath() const { return folder_.filePath("settings.ini"); }

  QTemporaryDir folder_;

 private slots:
  // Runs after the test function has returned, when its QSettings is destroyed and has written its
  // values; removed earlier, the file could come back.
  void cleanup() { QFile::remove(IniPath()); }

  void aFirstStartHasTheDefaults() {
    QSettings settings(IniPath(), QSettings::IniFormat);
    const WindowSettings loaded = LoadWindowSettings(settings);
    // What a load gives when nothing is stored. The window does not start there: StartFrame then
    // takes the first window, 960 x 768 at (160, 128) on this screen.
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
    // The rectangle of the first save, and below it that of the second. The expected columns tell
    // which of the two saves a value must come from: a left pane of 220 is the first, 250 the
    // second.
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
    // The order is frame, maximized, minimized, left pane width, preview height. This save is the
    // plain one that the next may replace wholly, in part or not at all.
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
    // From x = 1800 the screen still shows 120 pixels of the title bar, enough to drag the window
    // back, so the frame stays as stored.
    QTest::newRow("mostly off the right edge, title bar reachable")
        << QRect(1800, 100, 800, 600) << QRect(1800, 100, 800, 600);
    // x = 2500 lies past the right edge at 1920: the frame moves to (50, 50) and keeps its size.
    QTest::newRow("on a monitor that is gone")
        << QRect(2500, 100, 800, 600) << QRect(50, 50, 800, 600);
    // The frame ends at x = -2500, off the screen, so it moves to (50, 50); its 2500 x 1500 is
    // also cut to the screen's 1920 x 1080.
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

  // Shift at start-up: the first window now, and the stored values replaced at the next save.
  void shiftStartsWithTheDefaultPlacement() {
    QSettings settings(IniPath(), QSettings::IniFormat);
    SaveWindowSettings(settings, {QRect(120, 90, 900, 700), false, false, 300, 250});
    testing::ScriptedDialogs dialogs;
    {
      // The last argument stands for Shift held at start-up. The window lives in a block of its
      // own, so it has closed, saved and gone before the settings are read again.
      CMainFrame frame(settings, {}, &dialogs, true);
      QCOMPARE(frame.geometry(), FirstFrame(kScreen));
      frame.show();
      QVERIFY(frame.close());
    }
    // 960 and no longer the stored 900: closing saved the frame that the window really had.
    QCOMPARE(LoadWindowSettings(settings).frameWidth, FirstFrame(kScreen).width());
  }

  void theFirstWindowIsAShareOfTheScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("frame");
    // Three quarters of 1280 x 1024 is 960 x 768; half of what is left over, 320 and 256, gives
    // the corner (160, 128).
    QTest::newRow("1280 x 1024: three quarters, centred") << kScreen << QRect(160, 128, 960, 768);
    // Three quarters would be 768 x 576. The size is raised to 800 x 600 first and centred after
    // that, which gives (112, 84).
    QTest::newRow("1024 x 768: never below the smallest window")
        << QRect(0, 0, 1024, 768) << QRect(112, 84, 800, 600);
    // The margins of 320 and 180 are added to the screen's own corner: 1920 + 320 = 2240.
    QTest::newRow("a second screen on the right")
        << QRect(1920, 0, 2560, 1440) << QRect(2240, 180, 1920, 1080);
    // The screen's size is the stronger limit: 480 x 360 would be raised to 800 x 600, but no more
    // than 640 x 480 fits.
    QTest::newRow("a screen smaller than the smallest window: the screen")
        << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480);
  }
  void theFirstWindowIsAShareOfTheScreen() {
    QFETCH(QRect, screen);
    QFETCH(QRect, frame);
    QCOMPARE(FirstFrame(screen), frame);
  }

  // A stored rectangle is kept; without one the window starts as the first window.
  void theWindowStartsStoredOrAsTheFirstWindow() {
    QSettings settings(IniPath(), QSettings::IniFormat);
    QCOMPARE(StartFrame(LoadWindowSettings(settings), {kScreen}), FirstFrame(kScreen));
    SaveWindowSettings(settings, {QRect(120, 90, 900, 700), false, false, 300, 250});
    QCOMPARE(StartFrame(LoadWindowSettings(settings), {kScreen}), QRect(120, 90, 900, 700));
  }

  // Starting and closing the window twice stores the same placement and pane sizes each time.
  void restartsKeepThePlacementAndThePaneSizes_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("a first start") << false << false;
    QTest::newRow("a stored tall preview") << true << false;
    QTest::newRow("a stored tall preview, maximized") << true << true;
  }
  void restartsKeepThePlacementAndThePaneSizes() {
    QFETCH(bool, stored);
    QFETCH(bool, maximized);
    QSettings settings(IniPath(), QSettings::IniFormat);
    const QRect frame(100, 80, 900, 700);
    if (stored) SaveWindowSettings(settings, {frame, maximized, false, 250, 289});
    std::vector<WindowSettings> saved;
    // Both rounds share one QSettings, so the second window starts from what the first one saved
    // on closing.
    for (int start = 0; start < 2; ++start) {
      testing::ScriptedDialogs dialogs;
      CMainFrame window(settings, {}, &dialogs);
      window.ShowAsStored();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QCOMPARE(window.isMaximized(), maximized);
      QVERIFY(window.close());
      saved.push_back(LoadWindowSettings(settings));
    }
    // A start that stored something slightly different from what it loaded would show here as a
    // difference between the rounds.
    QCOMPARE(saved[1].Frame(), saved[0].Frame());
    QCOMPARE(saved[1].leftFrame, saved[0].leftFrame);
    QCOMPARE(saved[1].previewHeight, saved[0].previewHeight);
    if (stored) {
      if (!maximized) QCOMPARE(saved[0].Frame(), frame);
      // Equal rounds are not enough: both could have lost the stored sizes in the same way, so the
      // values are also compared with those saved at the beginning.
      QCOMPARE(saved[0].leftFrame, 250);
      QCOMPARE(saved[0].previewHeight, 289);
    }
  }

  // Every page is laid out in the width it has, in the first window and in the smallest one:
  // nothing is cut off and there is nothing to scroll sideways.
  void everyPageFitsTheWindow_data() {
    QTest::addColumn<bool>("smallest");
    QTest::newRow("the first window") << false;
    QTest::newRow("the smallest window") << true;
  }
  void everyPageFitsTheWindow() {
    QFETCH(bool, smallest);
    QSettings settings(IniPath(), QSettings::IniFormat);
    testing::ScriptedDialogs dialogs;
    CMainFrame frame(settings, {}, &dialogs);
    QCOMPARE(frame.geometry(), FirstFrame(kScreen));
    if (smallest) frame.resize(kSmallestFrame);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CRightView& pane = frame.RightView();
    for (int page = 0; page < CRightView::kPageCount; ++page) {
      pane.SwitchPage(page);
      QWidget* shown = pane.PageWidget(page);
      // QScrollArea puts its widget inside its viewport, so the area itself is two parents up from
      // the page.
      auto* area = qobject_cast<QScrollArea*>(shown->parentWidget()->parentWidget());
      QVERIFY(area);
      // Lets the posted layout requests of the page just shown take effect, so that the widths
      // below are the final ones.
      QApplication::processEvents();
      const QString name = shown->objectName();
      QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(name));
      // A scroll bar can be hidden while the page is still cut off, so the width the page needs is
      // compared with the width it has as well.
      QVERIFY2(shown->minimumSizeHint().width() <= area->viewport()->width(), qPrintable(name));
    }
  }

  void theStoredPlacementIsUsedWithoutShift() {
    QSettings settings(IniPath(), QSettings::IniFormat);
    SaveWindowSettings(settings, {QRect(120, 90, 900, 700), false, false, 300, 250});
    testing::ScriptedDialogs dialogs;
    CMainFrame frame(settings, {}, &dialogs);
    // 900 x 700 is neither the default 800 x 600 nor the first window's 960 x 768, so only the
    // stored placement can give it.
    QCOMPARE(frame.geometry().size(), QSize(900, 700));
  }
};

}  // namespace lumiframe::app

// The offscreen platform is given a screen of 1280 x 1024 before the application starts.
int main(int argc, char** argv) {
  // Declared before the application, so the configuration file outlives it.
  QTemporaryDir folder;
  QFile config(folder.filePath("screen.json"));
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(R"({"screens": [{"name": "main", "width": 1280, "height": 1024}]})") < 0) {
    return 1;
  }
  // Closing writes out what is still buffered; the platform plugin reads the file by its name.
  config.close();
  // QApplication loads the platform plugin in its constructor, so the variable has no effect if it
  // is set later.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
  QApplication application(argc, argv);
  lumiframe::app::WindowSettingsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_settings_test.moc"
