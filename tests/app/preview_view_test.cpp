// The preview pane in the real player: what it plays, Stop, the size text, a changed photo, and a
// preview the user cancelled.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/commands/progress_window.h"
#include "app/preview/preview_swf_view.h"
#include "app/preview/ruffle_player.h"
#include "photo_fixtures.h"
#include "publish/photos/load_photos.h"
#include "publish/photos/prepared_picture_cache.h"

namespace lumiframe::app {
namespace {

namespace fs = std::filesystem;
using imaging::testing::Colour;

constexpr int kLoadTimeoutMs = 120000;  // the first movie waits for the player to compile

ProgramFiles BesideTheTests() {
  return {fs::path(QCoreApplication::applicationDirPath().toStdString()) / "lumiframe"};
}

// The colour in the middle of the player's area, as the pane shows it.
QColor PlayerCentre(CPreviewSWFView& pane) {
  auto* area = pane.findChild<QWidget*>("playerArea");
  const QImage shot = area->grab().toImage();
  return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

bool Near(const QColor& colour, Colour expected) {
  return std::abs(colour.red() - expected.red) < 24 &&
         std::abs(colour.green() - expected.green) < 24 &&
         std::abs(colour.blue() - expected.blue) < 24;
}

}  // namespace

class PreviewViewTest : public QObject {
  Q_OBJECT

 private:
  fs::path Photo(const std::string& name, Colour colour) {
    const fs::path path = fs::path(folder_.path().toStdString()) / name;
    imaging::testing::WritePhoto(path, imaging::testing::SolidImage(320, 240, colour));
    return path;
  }
  void Open(const std::vector<fs::path>& photos, PreviewMaker makeMovie = publish::PreviewMovie) {
    base::NullProgress progress;
    publish::LoadedPhotos loaded = publish::LoadPhotos(photos, progress);
    doc::Album album;
    for (auto& slide : loaded.slides) album.AppendSlide(std::move(slide));
    album.MutableSlide(0).selected = true;
    album.FitAllSlides();
    editor_ = std::make_unique<editing::Editor>(std::move(album));
    pane_ = std::make_unique<CPreviewSWFView>(*editor_, *settings_, BesideTheTests(), pictures_,
                                              nullptr, std::move(makeMovie));
    pane_->resize(560, 300);
    pane_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane_.get()));
  }
  // Plays and waits until the player shows `colour`.
  void ShowsAfter(void (CPreviewSWFView::*command)(), Colour colour) {
    (pane_.get()->*command)();
    QVERIFY(pane_->Player());
    QTRY_VERIFY_WITH_TIMEOUT(Near(PlayerCentre(*pane_), colour), kLoadTimeoutMs);
  }

  QTemporaryDir folder_;
  std::unique_ptr<QSettings> settings_;
  publish::PreparedPictureCache pictures_;
  std::unique_ptr<editing::Editor> editor_;
  std::unique_ptr<CPreviewSWFView> pane_;

 private slots:
  void init() {
    settings_ = std::make_unique<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat);
  }
  void cleanup() {
    pane_.reset();
    editor_.reset();
  }

  void theSizeIsShownInWholeKilobytes_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("2047") << 2047 << "Movie Size: 1 KB";
    QTest::newRow("1023") << 1023 << "Movie Size: 0 KB";
    QTest::newRow("1 MB") << 1048576 << "Movie Size: 1024 KB";
  }
  void theSizeIsShownInWholeKilobytes() {
    QFETCH(int, bytes);
    QFETCH(QString, text);
    QCOMPARE(MovieSizeText(static_cast<std::size_t>(bytes)), text);
  }

  void nothingToPreviewDoesNothing() {
    Open({Photo("a.jpg", imaging::testing::kRed)});
    QVERIFY(editor_->Apply(editing::ToggleSelected{0}).Ok());
    pane_->findChild<QCheckBox*>("currentSlideOnly")->setChecked(true);
    pane_->OnPreview();
    QVERIFY(!pane_->Player());
    QCOMPARE(pane_->SizeText()->text(), "Movie Size: 0 KB");
  }

  // The user cancels the preview while its movie is being made, and the making hands back what it
  // made so far (as a stopped build does): nothing is played.
  void aCancelledPreviewLeavesThePlayerAsItWas() {
    const std::vector<std::uint8_t> partial(4096, 0);
    Open({Photo("a.jpg", imaging::testing::kRed)},
         [&](const doc::Album&, const publish::PreviewOptions&, base::Progress& progress,
             base::TemporaryDirectory&) -> base::Report<std::vector<std::uint8_t>> {
           std::mutex mutex;
           std::unique_lock lock(mutex);
           std::condition_variable_any().wait(lock, progress.StopToken(), [] { return false; });
           return {partial, {}};
         });
    QTimer stop;
    connect(&stop, &QTimer::timeout, this, [this] {
      if (auto* window = pane_->findChild<ProgressWindow*>(); window && window->isVisible()) {
        window->reject();
      }
    });
    stop.start(10);
    pane_->OnPreview();
    QVERIFY(!pane_->Player());
    QCOMPARE(pane_->SizeText()->text(), "Movie Size: 0 KB");
  }

  // The first slide's colour plays; Stop blanks the stage; a photo changed on disk is prepared
  // again by the next preview.
  void previewPlaysTheAlbumAndStopBlanksIt() {
    const fs::path first = Photo("first.jpg", imaging::testing::kRed);
    Open({first, Photo("second.jpg", imaging::testing::kBlue)});
    ShowsAfter(&CPreviewSWFView::OnPreview, imaging::testing::kRed);
    QVERIFY(pane_->SizeText()->text() != "Movie Size: 0 KB");
    ShowsAfter(&CPreviewSWFView::OnStop, Colour{0, 0, 0});
    // A new modification time even on a coarse clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    imaging::testing::WritePhoto(first,
                                 imaging::testing::SolidImage(320, 240, imaging::testing::kGreen));
    ShowsAfter(&CPreviewSWFView::OnPreview, imaging::testing::kGreen);
  }

  // The program starts the player before the first click on Preview; the preview then plays in
  // that player, and a start that comes late leaves the preview playing.
  void aPlayerStartedAheadPlaysThePreviews() {
    Open({Photo("a.jpg", imaging::testing::kRed)});
    ShowsAfter(&CPreviewSWFView::StartPlayer, Colour{0, 0, 0});
    RufflePlayer* started = pane_->Player();
    ShowsAfter(&CPreviewSWFView::OnPreview, imaging::testing::kRed);
    QCOMPARE(pane_->Player(), started);
    pane_->StartPlayer();
    QTest::qWait(500);
    QVERIFY(Near(PlayerCentre(*pane_), imaging::testing::kRed));
  }
};

}  // namespace lumiframe::app

int main(int argc, char** argv) {
  lumiframe::app::PrepareWebEngine();
  QApplication application(argc, argv);
  lumiframe::app::PreviewViewTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "preview_view_test.moc"
