// Tests of preparing the JPEG pictures a movie embeds: sizes, formats, names and clean-up.
#include "imaging/prepare_movie_picture.h"

#include <gtest/gtest.h>

#include <set>

#include "base/temporary_files.h"
#include "photo_fixtures.h"

namespace lumiframe::imaging {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Runs PrepareMoviePicture on photos written for the purpose and checks the JPEG it leaves: its
// size, bands, name and lifetime. Each test writes a photo into the fixture's folder, makes a
// TemporaryFiles list over a folder and prepares the photo against this 640 x 480 frame. Photos
// and results normally share one folder, so a count of its entries shows leftovers that the list
// does not know about.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

// GoogleTest builds a new fixture for each test, so no test sees another's files. A TemporaryFiles
// made inside a test is destroyed before folder_, while the folder it writes to still exists.
class PrepareMoviePictureTest : public ::testing::Test {
 protected:
  // The files in the temporary folder, whoever made them.
  std::size_t FilesOnDisk() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.Directory().Path())) {
      ++count;
    }
    return count;
  }

  FixtureFolder folder_;  // photos and prepared pictures alike
};

// The percent scales the frame into a box, and one factor fits the photo into it. At 150 percent
// the box is 960 x 720, so 2000 x 1000 shrinks by 0.48 to 960 x 480. The tall photo is held by its
// height: 480 / 1200 = 0.4 gives 240 x 480. The 400 x 300 photos already fit and keep their size.
TEST_F(PrepareMoviePictureTest, FitsThePercentOfTheFrameAndNeverEnlarges) {
  const struct {
    const char* name;
    int width, height, percent;
    int fileWidth, fileHeight;
    float preparedWidth, preparedHeight;
  } cases[] = {
      {"wide.jpg", 2000, 1000, 100, 640, 320, 640.0f, 320.0f},
      {"wide.png", 2000, 1000, 150, 960, 480, 960.0f, 480.0f},
      {"small.gif", 400, 300, 100, 400, 300, 400.0f, 300.0f},
      {"small.bmp", 400, 300, 100, 400, 300, 400.0f, 300.0f},
      {"tall.tif", 600, 1200, 100, 240, 480, 240.0f, 480.0f},
  };
  base::TemporaryFiles files(folder_.Directory());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto photo = folder_.File(c.name);
    WritePhoto(photo, QuadrantImage(c.width, c.height));
    auto prepared = PrepareMoviePicture(photo, c.percent, kFrameWidth, kFrameHeight, {}, files);
    ASSERT_TRUE(prepared.Ok()) << prepared.GetError().message;
    EXPECT_FLOAT_EQ(prepared.Value().preparedWidth, c.preparedWidth);
    EXPECT_FLOAT_EQ(prepared.Value().preparedHeight, c.preparedHeight);
    EXPECT_EQ(prepared.Value().path.extension(), ".jpg");
    const FileFacts facts = ReadFacts(prepared.Value().path);
    EXPECT_EQ(facts.width, c.fileWidth);
    EXPECT_EQ(facts.height, c.fileHeight);
    EXPECT_EQ(facts.bands, 3);
  }
}

// The photo is stored with one band and must come out with three; at 64 x 48 it fits the frame, so
// no reduction is involved.
TEST_F(PrepareMoviePictureTest, AGreyPhotoBecomesA24BitJpeg) {
  const auto photo = folder_.File("grey.png");
  WriteGreyPng(photo, 64, 48);
  base::TemporaryFiles files(folder_.Directory());
  auto prepared = PrepareMoviePicture(photo, 100, kFrameWidth, kFrameHeight, {}, files);
  ASSERT_TRUE(prepared.Ok()) << prepared.GetError().message;
  EXPECT_EQ(ReadFacts(prepared.Value().path).bands, 3);
}

// ReadFacts gives the stored size, so 200 x 300 from a 300 x 200 photo shows that the pixels
// themselves were turned, not just tagged. Both sides fit the frame, so the turn alone changes the
// numbers.
TEST_F(PrepareMoviePictureTest, WritesTheUprightPhoto) {
  const auto photo = folder_.File("portrait.jpg");
  WritePhoto(photo, QuadrantImage(300, 200), 6);  // shown a quarter turn clockwise
  base::TemporaryFiles files(folder_.Directory());
  auto prepared = PrepareMoviePicture(photo, 100, kFrameWidth, kFrameHeight, {}, files);
  ASSERT_TRUE(prepared.Ok()) << prepared.GetError().message;
  EXPECT_FLOAT_EQ(prepared.Value().preparedWidth, 200.0f);
  EXPECT_FLOAT_EQ(prepared.Value().preparedHeight, 300.0f);
  const FileFacts facts = ReadFacts(prepared.Value().path);
  EXPECT_EQ(facts.width, 200);
  EXPECT_EQ(facts.height, 300);
}

// The set drops duplicates, so three entries mean three different names, and the list must hold
// all three as well.
TEST_F(PrepareMoviePictureTest, TwoPreparationsOfOnePhotoGetTheirOwnFiles) {
  const auto photo = folder_.File("same.jpg");
  WritePhoto(photo, QuadrantImage(100, 80));
  base::TemporaryFiles files(folder_.Directory());
  std::set<fs::path> paths;
  for (int i = 0; i < 3; ++i) {
    auto prepared = PrepareMoviePicture(photo, 100, kFrameWidth, kFrameHeight, {}, files);
    ASSERT_TRUE(prepared.Ok()) << prepared.GetError().message;
    paths.insert(prepared.Value().path);
    EXPECT_TRUE(fs::exists(prepared.Value().path));
  }
  EXPECT_EQ(paths.size(), 3u);
  EXPECT_EQ(files.Paths().size(), 3u);
}

// The inner block ends the life of files while the path, copied to written, lives on to be
// checked. The photo lies in the same folder and must survive, so clearing the whole folder would
// fail here.
TEST_F(PrepareMoviePictureTest, PreparedFilesGoWhenTheCommandEnds) {
  const auto photo = folder_.File("gone.png");
  WritePhoto(photo, QuadrantImage(100, 80));
  fs::path written;
  {
    base::TemporaryFiles files(folder_.Directory());
    auto prepared = PrepareMoviePicture(photo, 100, kFrameWidth, kFrameHeight, {}, files);
    ASSERT_TRUE(prepared.Ok()) << prepared.GetError().message;
    written = prepared.Value().path;
  }
  EXPECT_FALSE(fs::exists(written));
  EXPECT_TRUE(fs::exists(photo));
}

TEST_F(PrepareMoviePictureTest, FailuresLeaveNothingBehind) {
  const auto good = folder_.File("good.jpg");
  WritePhoto(good, QuadrantImage(2000, 1000));
  const auto text = folder_.File("text.jpg");
  WriteText(text, "hello");
  const auto huge = folder_.File("huge.png");
  WriteBytes(huge, PngHeaderBytes(100000, 100000));
  // Counted after the input photos are written, so anything above this number was left by a failed
  // preparation.
  const std::size_t before = FilesOnDisk();

  const struct {
    const char* name;
    fs::path photo;
    int percent;
    base::ErrorKind kind;
  } cases[] = {
      {"missing photo", folder_.File("missing.jpg"), 100, base::ErrorKind::kIo},
      {"not a photo", text, 100, base::ErrorKind::kUnsupported},
      {"absurd size", huge, 100, base::ErrorKind::kUnsupported},
      {"zero percent", good, 0, base::ErrorKind::kInvalidInput},
  };
  base::TemporaryFiles files(folder_.Directory());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto prepared = PrepareMoviePicture(c.photo, c.percent, kFrameWidth, kFrameHeight, {}, files);
    ASSERT_FALSE(prepared.Ok());
    EXPECT_EQ(prepared.GetError().kind, c.kind) << prepared.GetError().message;
    // Both checks are needed: the list could be empty while a half-written file stays on disk.
    EXPECT_TRUE(files.Paths().empty());
    EXPECT_EQ(FilesOnDisk(), before);
  }
}

// The photo stays in folder_, which still exists. That matters because a missing photo is a kIo
// error too; here the error has to come from writing the result.
TEST_F(PrepareMoviePictureTest, AnUnwritableFolderIsAnIoErrorAndListsNothing) {
  const auto photo = folder_.File("fine.jpg");
  WritePhoto(photo, QuadrantImage(100, 80));
  auto elsewhere = base::TemporaryDirectory::Create("lumiframe-imaging-gone-");
  ASSERT_TRUE(elsewhere.Ok());
  fs::remove_all(elsewhere.Value().Path());  // the folder vanished under the program
  base::TemporaryFiles files(elsewhere.Value());
  auto prepared = PrepareMoviePicture(photo, 100, kFrameWidth, kFrameHeight, {}, files);
  ASSERT_FALSE(prepared.Ok());
  EXPECT_EQ(prepared.GetError().kind, base::ErrorKind::kIo);
  EXPECT_TRUE(files.Paths().empty());
}

}  // namespace
}  // namespace lumiframe::imaging
