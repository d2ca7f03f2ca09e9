// Tests of opening a project with each photo decoded once: the album and warnings are those of
// the usual read, the movie's pictures are kept, and a cancel keeps only slides with pictures.
#include "publish/photos/project_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc/project_file.h"
#include "photo_fixtures.h"
#include "publish/photos/slide_picture.h"
#include "publish/publish_movie.h"
#include "recording_progress.h"

namespace lumiframe::publish {
namespace {

using namespace imaging::testing;
namespace fs = std::filesystem;

class ProjectPicturesTest : public ::testing::Test {
 protected:
  // An album of a large photo zoomed to 150 %, a missing photo, a truncated photo and a PNG,
  // saved as a project.
  fs::path WriteAlbum() {
    const fs::path large = folder_.File("large.jpg");
    WritePhoto(large, QuadrantImage(3000, 2000), 6);
    const fs::path truncated = folder_.File("truncated.jpg");
    WritePhoto(truncated, QuadrantImage(800, 600));
    std::vector<std::uint8_t> bytes = ReadBytes(truncated);
    bytes.resize(bytes.size() / 2);
    WriteBytes(truncated, bytes);
    const fs::path png = folder_.File("small.png");
    WritePhoto(png, QuadrantImage(300, 200));
    doc::Album album;
    for (const fs::path& photo : {large, folder_.File("missing.jpg"), truncated, png}) {
      album.AppendSlide(doc::NewSlide()).path = photo.string();
    }
    album.MutableSlide(0).end.xScale = 150;
    const fs::path project = folder_.File("album.lmf");
    EXPECT_TRUE(doc::WriteProject(album, project).Ok());
    return project;
  }
  std::vector<std::uint8_t> Publish(const doc::Album& album, const std::string& name,
                                    PreparedPictureCache* cache) {
    base::NullProgress progress;
    PublishOptions options;
    options.pictureCache = cache;
    auto published =
        PublishMovie(album, folder_.File(name), progress, folder_.Directory(), options);
    EXPECT_TRUE(published.result.Ok());
    return ReadBytes(folder_.File(name));
  }

  FixtureFolder folder_;
};

TEST_F(ProjectPicturesTest, GivesTheUsualAlbumAndKeepsItsMoviesPictures) {
  const fs::path project = WriteAlbum();
  doc::Album usual;
  base::NullProgress progress;
  const base::StatusReport usualRead = doc::ReadProject(usual, project, progress, LoadSlidePicture);
  ASSERT_TRUE(usualRead.result);

  doc::Album album;
  PreparedPictureCache pictures;
  const base::StatusReport read = ReadProjectWithPictures(album, project, progress, pictures);
  ASSERT_TRUE(read.result);
  EXPECT_EQ(read.warnings, usualRead.warnings);
  ASSERT_EQ(read.warnings.size(), 2u);  // the missing and the truncated photo, in album order
  ASSERT_EQ(album.SlideCount(), usual.SlideCount());
  for (int i = 0; i < album.SlideCount(); ++i) {
    SCOPED_TRACE(i);
    const doc::Slide& slide = album.SlideAt(i);
    const doc::Slide& expected = usual.SlideAt(i);
    ASSERT_EQ(slide.picture == nullptr, expected.picture == nullptr);
    if (slide.picture) {
      EXPECT_EQ(slide.picture->Width(), expected.picture->Width());
      EXPECT_EQ(slide.picture->Height(), expected.picture->Height());
    }
    EXPECT_EQ(slide.photoWidth, expected.photoWidth);
    EXPECT_EQ(slide.photoHeight, expected.photoHeight);
    EXPECT_EQ(slide.reductionRatio, expected.reductionRatio);
    EXPECT_EQ(slide.end.xScale, expected.end.xScale);
  }
  EXPECT_EQ(pictures.Counts().kept, 2);
  const std::vector<std::uint8_t> kept = Publish(album, "kept.swf", &pictures);
  EXPECT_EQ(pictures.Counts().reused, 2);
  EXPECT_EQ(kept, Publish(album, "fresh.swf", nullptr));
}

TEST_F(ProjectPicturesTest, ACancelWhileDecodingKeepsTheSlidesWithPictures) {
  const fs::path project = WriteAlbum();
  doc::Album album;
  PreparedPictureCache pictures;
  // The header pass takes four steps; the decoding pass stops after its first.
  testing::RecordingProgress progress;
  progress.cancelAfter = 5;
  const base::StatusReport read = ReadProjectWithPictures(album, project, progress, pictures, 1);
  ASSERT_TRUE(read.result);
  ASSERT_EQ(album.SlideCount(), 1);
  EXPECT_NE(album.SlideAt(0).picture, nullptr);
  EXPECT_TRUE(read.warnings.empty());
}

}  // namespace
}  // namespace lumiframe::publish
