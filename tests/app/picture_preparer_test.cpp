// The window prepares the movie's pictures in the background: publishing afterwards prepares none,
// a new frame size prepares them again, and closing the window stops the work.
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "app/shell/main_frame.h"
#include "doc/project_file.h"
#include "photo_fixtures.h"
#include "scripted_dialogs.h"

namespace lumiframe::app {

namespace fs = std::filesystem;

class PicturePreparerTest : public QObject {
  Q_OBJECT

 private:
  static constexpr int kWaitMs = 60000;

  fs::path Folder() const { return folder_.path().toStdString(); }
  // Opens a project of `count` slides, each a photo of width x height.
  void OpenAlbum(int count, int width, int height) {
    doc::Album album;
    for (int i = 0; i < count; ++i) {
      const fs::path photo = Folder() / ("photo" + std::to_string(i) + ".jpg");
      imaging::testing::WritePhoto(
          photo, imaging::testing::SolidImage(width, height, imaging::testing::kGreen));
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
