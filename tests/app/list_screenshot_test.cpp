// The thumbnail list with a 12-slide album as a user sees it: a selected slide with its
// transition label, and the in-place editor open on its duration. Saved as
// build/screenshots/list.png.
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "app/list/num_edit.h"
#include "app/list/x_list_view.h"

namespace lumiframe::app {
namespace {

constexpr int kSlides = 12;
constexpr int kTransitions[] = {30002, 32821, 0, 30002};

// A sky-to-ground gradient with a sun, different for each slide.
base::Image Landscape(int seed) {
  const int width = 256, height = 192;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 3));
  const int sunX = 40 + seed * 15 % 180, sunY = 40 + seed * 7 % 40;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 3)];
      const bool ground = y > 120 + (x * (seed % 5) / 40) % 20;
      const bool sun = (x - sunX) * (x - sunX) + (y - sunY) * (y - sunY) < 180;
      p[0] = sun ? 250 : ground ? 60 + seed * 10 % 80 : 90 + y / 3;
      p[1] = sun ? 210 : ground ? 140 - y / 4 : 140 + y / 4;
      p[2] = sun ? 80 : ground ? 50 : 160 + seed * 37 % 90;
    }
  }
  return {width, height, std::move(pixels)};
}

doc::Album ScreenshotAlbum() {
  doc::Album album;
  for (int i = 0; i < kSlides; ++i) {
    auto slide = std::make_unique<doc::Slide>();
    slide->path = "/photos/holiday-" + std::to_string(i + 1) + ".jpg";
    slide->picture = std::make_unique<base::Image>(Landscape(i));
    slide->duration = 3 + i % 4;
    slide->transitionDuration = 1 + i % 2;
    slide->transitionId = kTransitions[i % 4];
    slide->selected = i == 1;
    album.AppendSlide(std::move(slide));
  }
  return album;
}

}  // namespace

class ListScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void listWithASelectionAndTheEditorOpen() {
    AlbumSession session(ScreenshotAlbum());
    XListView list(session);
    list.resize(220 + list.verticalScrollBar()->sizeHint().width() + 2, 560);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.verticalScrollBar()->setValue(editing::ItemHeight(list.viewport()->width()));
    // A click on the duration of the selected second slide, now at the top, opens its editor.
    const editing::ItemLayout layout = editing::LayoutItem(list.viewport()->width(), 0);
    const QPoint duration((layout.durationBox.left + layout.durationBox.right) / 2,
                          (layout.durationBox.top + layout.durationBox.bottom) / 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, duration);
    QVERIFY(list.NumberEditor());
    QTest::keyClicks(list.NumberEditor(), "12");
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          list.viewport()->repaint();
          return !list.grab().isNull();
        }(),
        2000);
    QTest::qWait(300);  // thumbnails arrive from the workers
    const QPixmap shot = list.grab();
    const QString folder = qEnvironmentVariable("LUMIFRAME_SCREENSHOT_DIR", "screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(shot.save(folder + "/list.png"));
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::ListScreenshotTest)
#include "list_screenshot_test.moc"
