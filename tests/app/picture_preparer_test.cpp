// The window prepares the movie's pictures in the background: publishing afterwards prepares none,
// a new frame size prepares them again, and closing the window stops the work. Opening an album or
// adding photos decodes each photo once, for its thumbnail and its movie picture alike.
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "app/shell/main_frame.h"
#include "base/progress.h"
#include "doc/project_file.h"
#include "imaging/photo_decodes.h"
#include "photo_fixtures.h"
#include "publish/publish_movie.h"
#include "scripted_dialogs.h"

namespace lumiframe::app {

namespace fs = std::filesystem;

class PicturePreparerTest : public QObject {
  Q_OBJECT

 private:
  static constexpr int kWaitMs = 60000;

  fs::path Folder() const { return folder_.path().toStdString(); }
  // `count` photos of width x height; the second stands up by its EXIF orientation.
  std::vector<fs::path> WritePhotos(int count, int width, int height) {
    std::vector<fs::path> photos;
    for (int i = 0; i < count; ++i) {
      photos.push_back(Folder() / ("photo" + std::to_string(i) + ".jpg"));
      imaging::testing::WritePhoto(photos.back(), imaging::testing::QuadrantImage(width, height),
                                   i == 1 ? 6 : 0);
    }
    return photos;
  }
  // Opens a project of `count` slides, each a photo of width x height.
  void OpenAlbum(int count, int width, int height) {
    doc::Album album;
    for (const fs::path& photo : WritePhotos(count, width, height)) {
      album.AppendSlide(doc::NewSlide()).path = photo.string();
    }
    const fs::path project = Folder() / "album.lmf";
    QVERIFY(doc::WriteProject(album, project).Ok());
    dialogs_->openPaths.push_back(project);
    frame_->Actions().open->trigger();
  }
  QLabel* PicturesLeft() const { return frame_->statusBar()->findChild<QLabel*>("picturesLeft"); }
  publish::PreparedPictureCacheCounts Counts() const { return frame_->Pictures().Counts(); }
  // Publishing takes every picture from the session's cache.
  void PublishPreparesNothing(int slides) {
    const publish::PreparedPictureCacheCounts before = Counts();
    dialogs_->moviePath = Folder() / "show.swf";
    frame_->Actions().publish->trigger();
    QCOMPARE(dialogs_->errors, std::vector<std::string>{});
    QCOMPARE(Counts().prepared, before.prepared);
    QCOMPARE(Counts().fromDisk, before.fromDisk);
    QCOMPARE(Counts().reused, before.reused + slides);
  }

  // The movie published from the window equals one whose pictures are all prepared afresh, as
  // lumiframe-cli prepares them.
  void PublishesWhatAFreshPublishDoes() {
    const fs::path fresh = Folder() / "fresh.swf";
    base::NullProgress progress;
    auto temporary = base::TemporaryDirectory::Create("lumiframe-test-");
    QVERIFY(temporary.Ok());
    QVERIFY(publish::PublishMovie(frame_->Album(), fresh, progress, temporary.Value()).result.Ok());
    QCOMPARE(imaging::testing::ReadBytes(Folder() / "show.swf"),
             imaging::testing::ReadBytes(fresh));
  }
  // Every slide shows its photo's reduced picture, upright.
  void EverySlideHasItsPicture(int width, int height) {
    for (int i = 0; i < frame_->Album().SlideCount(); ++i) {
      const doc::Slide& slide = frame_->Album().SlideAt(i);
      QVERIFY(slide.picture);
      const bool upright = i == 1;
      QCOMPARE(slide.picture->Width() > slide.picture->Height(),
               upright ? height > width : width > height);
    }
  }

  QTemporaryDir folder_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  std::unique_ptr<CMainFrame> frame_;

 private slots:
  void init() {
    settings_ = std::make_unique<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat);
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    frame_ = std::make_unique<CMainFrame>(
        *settings_,
        ProgramFiles{fs::path(QCoreApplication::applicationDirPath().toStdString()) / "lumiframe"},
        dialogs_.get());
  }
  void cleanup() {
    frame_.reset();
    settings_.reset();
  }

  void theMoviesPicturesAreReadyBeforeItIsMade() {
    constexpr int kSlides = 3;
    OpenAlbum(kSlides, 400, 300);
    QCOMPARE(PicturesLeft()->text(), QString("Preparing pictures: 3 left"));
    QTRY_VERIFY_WITH_TIMEOUT(PicturesLeft()->isHidden(), kWaitMs);
    QCOMPARE(Counts().prepared, kSlides);
    PublishPreparesNothing(kSlides);

    QVERIFY(frame_->Apply(editing::SetFrameSize{320, 240}));
    QCOMPARE(PicturesLeft()->text(), QString("Preparing pictures: 3 left"));
    QTRY_VERIFY_WITH_TIMEOUT(PicturesLeft()->isHidden(), kWaitMs);
    QCOMPARE(Counts().prepared, 2 * kSlides);
    PublishPreparesNothing(kSlides);
  }

  void eachPhotoIsDecodedOnce_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("opening an album") << true;
    QTest::newRow("adding photos") << false;
  }
  void eachPhotoIsDecodedOnce() {
    QFETCH(bool, open);
    constexpr int kPhotos = 3;
    constexpr int kWidth = 3000;  // shrunk on load, and further for the thumbnail
    constexpr int kHeight = 2000;
    const int before = imaging::PhotoDecodes();
    if (open) {
      OpenAlbum(kPhotos, kWidth, kHeight);
    } else {
      dialogs_->photos = WritePhotos(kPhotos, kWidth, kHeight);
      frame_->Actions().addPhotos->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(PicturesLeft()->isHidden(), kWaitMs);
    QCOMPARE(imaging::PhotoDecodes() - before, kPhotos);
    QCOMPARE(frame_->Album().SlideCount(), kPhotos);
    EverySlideHasItsPicture(kWidth, kHeight);
    QCOMPARE(Counts().kept, kPhotos);
    PublishPreparesNothing(kPhotos);
    PublishesWhatAFreshPublishDoes();
  }

  // The window goes while large photos are still being prepared.
  void closingTheWindowStopsThePreparation() {
    OpenAlbum(6, 2400, 1600);
    QVERIFY(!PicturesLeft()->isHidden());
    QVERIFY(frame_->close());
    frame_.reset();
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::PicturePreparerTest)
#include "picture_preparer_test.moc"
