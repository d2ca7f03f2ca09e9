// Tests of loading photos as new slides: order, skipping, progress, cancelling and workers; and
// of Add Photos as a whole, loading and then the editor's rules.
#include "publish/photos/load_photos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <stop_token>

#include "doc/project_file.h"
#include "editing/editor.h"
#include "photo_fixtures.h"
#include "publish/photos/slide_picture.h"

namespace lumiframe::publish {
namespace {

using namespace imaging::testing;
namespace fs = std::filesystem;

// Asks the stop once Advance has been called cancelAfter times (0: before any work).
class CancellingProgress final : public base::Progress {
 public:
  explicit CancellingProgress(int cancelAfter) : cancelAfter_(cancelAfter) {}
  void SetRange(int, int upper, int) override { upper_ = upper; }
  void ShowMessage(std::string_view text) override { message_ = text; }
  int MoveTo(int position) override { return position; }
  int Advance() override {
    ++advances_;
    StopWhenDue();
    return advances_;
  }
  std::stop_token StopToken() const override {
    StopWhenDue();
    return stop_.get_token();
  }

  int upper_ = -1;
  int advances_ = 0;
  std::string message_;

 private:
  void StopWhenDue() const {
    if (advances_ >= cancelAfter_) stop_.request_stop();
  }

  int cancelAfter_;
  mutable std::stop_source stop_;
};

class LoadPhotosTest : public ::testing::Test {
 protected:
  fs::path Photo(const std::string& name, int width, int height) {
    WritePhoto(folder_.File(name), SolidImage(width, height, kRed));
    return folder_.File(name);
  }

  FixtureFolder folder_;
  base::RandomGenerator random_{7};
};

TEST_F(LoadPhotosTest, MakesSlidesInOrderAndSkipsTheRest) {
  const std::vector<fs::path> photos{Photo("wide.jpg", 1000, 500), folder_.File("gone.jpg"),
                                     Photo("tall.png", 300, 400)};
  CancellingProgress progress(INT_MAX);
  const LoadedPhotos loaded = LoadPhotos(photos, progress, random_);

  ASSERT_EQ(loaded.skipped.size(), 1u);
  EXPECT_EQ(loaded.skipped[0].name, "gone.jpg");
  ASSERT_EQ(loaded.slides.size(), 2u);
  EXPECT_EQ(loaded.slides[0]->path.Str(), photos[0].string());
  EXPECT_EQ(loaded.slides[1]->path.Str(), photos[2].string());
  ASSERT_NE(loaded.slides[0]->picture, nullptr);
  EXPECT_EQ(loaded.slides[0]->picture->Width(), 256);
  EXPECT_EQ(loaded.slides[0]->photoWidth, 1000);
  EXPECT_EQ(progress.upper_, 3);
  EXPECT_EQ(progress.advances_, 3);
  EXPECT_EQ(progress.message_, "Loading...\n\nPlease wait");
}

// Loading and then the editor's rules: fitted to the frame, the first slide selected, the album
// modified; unreadable files alone leave it as it was.
TEST_F(LoadPhotosTest, AddPhotosFitsAndSelectsThroughTheEditor) {
  editing::Editor editor;  // a new album: frame 640 x 480
  const doc::Album& album = editor.GetAlbum();
  CancellingProgress progress(INT_MAX);
  LoadedPhotos nothing = LoadPhotos(std::vector<fs::path>{folder_.File("a.jpg")}, progress);
  ASSERT_TRUE(editor.Apply(editing::AddSlides{std::move(nothing.slides)}));
  EXPECT_FALSE(album.Modified());

  LoadedPhotos loaded = LoadPhotos(
      std::vector<fs::path>{Photo("wide.jpg", 1000, 500), Photo("tall.png", 300, 400)}, progress);
  ASSERT_TRUE(editor.Apply(editing::AddSlides{std::move(loaded.slides)}));
  ASSERT_EQ(album.SlideCount(), 2);
  // The wide photo centred vertically, the tall one horizontally.
  EXPECT_EQ(album.SlideAt(0).start.yPos, 80);
  EXPECT_EQ(album.SlideAt(1).start.xPos, 139);
  EXPECT_EQ(album.SlideAt(1).end, album.SlideAt(1).start);
  EXPECT_TRUE(album.SlideAt(0).selected);
  EXPECT_TRUE(album.Modified());
}

// Paths up to the system's limit are kept whole, so publishing finds the photo again; a longer
// one is refused by name rather than cut into a path that names nothing (or something else).
TEST_F(LoadPhotosTest, KeepsLongPathsWholeAndRefusesLongerOnes) {
  fs::path deep = folder_.Directory().Path();
  while (deep.native().size() < 3850) deep /= std::string(200, 'd');
  fs::create_directories(deep);
  // Names of the right length for a path of 4095 bytes, the longest there is, and of 4096.
  const auto named = [&](std::size_t total, char letter) {
    return deep / (std::string(total - deep.native().size() - 5, letter) + ".jpg");
  };
  const fs::path longest = named(4095, 'p');
  const fs::path tooLong = named(4096, 'q');
  WritePhoto(longest, SolidImage(64, 48, kRed));
  ASSERT_EQ(longest.native().size(), 4095u);

  CancellingProgress progress(INT_MAX);
  const LoadedPhotos loaded =
      LoadPhotos(std::vector<fs::path>{longest, tooLong}, progress, random_);

  ASSERT_EQ(loaded.slides.size(), 1u);
  EXPECT_EQ(loaded.slides[0]->path.Str(), longest.string());
  ASSERT_EQ(loaded.skipped.size(), 1u);
  EXPECT_THAT(loaded.skipped[0].reason, ::testing::HasSubstr(tooLong.string()));
  EXPECT_THAT(loaded.skipped[0].reason, ::testing::HasSubstr("longer than the 4095 bytes"));
}

// The loader a window passes to the project reader: real pictures, and a moved photo named.
TEST_F(LoadPhotosTest, ProjectSlidesGetTheirPicturesAndMovedPhotosAreNamed) {
  const fs::path photo = Photo("a.jpg", 40, 30);
  const fs::path gone = folder_.File("gone.jpg");
  const fs::path project = folder_.File("album.lmf");
  WriteText(project, "<Movie AppName=\"LMF\"><Slides><Slide><Image FileName=\"" + gone.string() +
                         "\"/></Slide><Slide><Image FileName=\"" + photo.string() +
                         "\"/></Slide></Slides></Movie>");
  doc::Album album;
  CancellingProgress progress(INT_MAX);
  const base::StatusReport read = doc::ReadProject(album, project, progress, LoadSlidePicture);
  ASSERT_TRUE(read.result);
  ASSERT_EQ(album.SlideCount(), 2);
  EXPECT_EQ(album.SlideAt(0).picture, nullptr);
  EXPECT_EQ(read.warnings,
            std::vector<std::string>{"Slide 1: cannot open the photo \"" + gone.string() + "\""});
  EXPECT_EQ(album.SlideAt(1).path.Str(), photo.string());
  EXPECT_EQ(album.SlideAt(1).photoWidth, 40);
  ASSERT_NE(album.SlideAt(1).picture, nullptr);
  EXPECT_EQ(album.SlideAt(1).picture->Width(), 40);
}

TEST_F(LoadPhotosTest, ManyWorkersGiveTheSlidesOneWorkerGives) {
  std::vector<fs::path> photos;
  for (int i = 0; i < 12; ++i) {
    photos.push_back(i % 5 == 3 ? folder_.File("gone.jpg")
                                : Photo(std::to_string(i) + ".png", 40 + 30 * i, 300 - 20 * i));
  }
  LoadedPhotos loaded[2];
  const int workers[2] = {1, 4};
  for (int r = 0; r < 2; ++r) {
    base::RandomGenerator random(11);
    CancellingProgress progress(INT_MAX);
    loaded[r] = LoadPhotos(photos, progress, random, workers[r]);
  }
  ASSERT_EQ(loaded[0].skipped.size(), 2u);
  ASSERT_EQ(loaded[1].skipped.size(), 2u);
  ASSERT_EQ(loaded[0].slides.size(), 10u);
  ASSERT_EQ(loaded[1].slides.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const doc::Slide& one = *loaded[0].slides[i];
    const doc::Slide& many = *loaded[1].slides[i];
    EXPECT_EQ(one.path, many.path);
    EXPECT_EQ(one.transitionId, many.transitionId);
    EXPECT_EQ(one.photoWidth, many.photoWidth);
    EXPECT_EQ(*one.picture, *many.picture);
  }
}

TEST_F(LoadPhotosTest, CancelKeepsTheSlidesLoadedSoFar) {
  const fs::path photo = Photo("a.jpg", 64, 48);
  const std::vector<fs::path> photos(5, photo);
  for (const int cancelAfter : {2, 0}) {  // 0: cancelled before loading began
    SCOPED_TRACE(cancelAfter);
    CancellingProgress progress(cancelAfter);
    EXPECT_EQ(LoadPhotos(photos, progress, random_).slides.size(),
              static_cast<std::size_t>(cancelAfter));
    EXPECT_EQ(progress.advances_, cancelAfter);
  }
}

}  // namespace
}  // namespace lumiframe::publish
