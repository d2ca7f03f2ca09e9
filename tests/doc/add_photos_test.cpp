// Tests of adding photos as slides: order, fitting, the modified flag, progress and cancelling.
#include "doc/add_photos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "photo_fixtures.h"

namespace lumiframe::doc {
namespace {

using namespace imaging::testing;
namespace fs = std::filesystem;

// Cancels once Advance has been called cancelAfter times.
class CancellingProgress final : public base::Progress {
 public:
  // The tests pass INT_MAX for a run that is never cancelled.
  explicit CancellingProgress(int cancelAfter) : cancelAfter_(cancelAfter) {}
  void SetRange(int, int upper, int) override { upper_ = upper; }
  void ShowMessage(std::string_view text) override { message_ = text; }
  int MoveTo(int position) override { return position; }
  int Advance() override { return ++advances_; }
  void Pump() override {}
  // Depends on the count of Advance calls alone, so the point of cancelling is the same in every
  // run.
  bool WasCancelled() const override { return advances_ >= cancelAfter_; }
  bool Exists() const override { return true; }

  // Stays at -1 until SetRange is called, which tells a missing call from a range of 0.
  int upper_ = -1;
  int advances_ = 0;
  std::string message_;

 private:
  int cancelAfter_;
};

class AddPhotosTest : public ::testing::Test {
 protected:
  // Writes a plain red photo of the given size and returns its path. A test that wants an
  // unreadable file takes folder_.File(name) without calling this.
  fs::path Photo(const std::string& name, int width, int height) {
    WritePhoto(folder_.File(name), SolidImage(width, height, kRed));
    return folder_.File(name);
  }

  FixtureFolder folder_;
  Album album_;  // frame 640 x 480
  base::RandomGenerator random_{7};
};

TEST_F(AddPhotosTest, AppendsFittedSlidesInOrderAndSkipsTheRest) {
  const std::vector<fs::path> photos{Photo("wide.jpg", 1000, 500), folder_.File("gone.jpg"),
                                     Photo("tall.png", 300, 400)};
  CancellingProgress progress(INT_MAX);
  const AddPhotosOutcome outcome = AddPhotos(album_, photos, progress, random_);

  EXPECT_EQ(outcome.added, 2);
  ASSERT_EQ(outcome.skipped.size(), 1u);
  EXPECT_EQ(outcome.skipped[0].name, "gone.jpg");
  ASSERT_EQ(album_.SlideCount(), 2);
  EXPECT_EQ(album_.SlideAt(0).path.Str(), photos[0].string());
  EXPECT_EQ(album_.SlideAt(1).path.Str(), photos[2].string());
  // Fitted to the frame: the wide photo centred vertically, the tall one horizontally.
  EXPECT_EQ(album_.SlideAt(0).start.yPos, 80);
  // Scaled by 1.2 to the frame's height, 300 by 400 becomes 360 by 480, which leaves exactly 140
  // on each side; the expected value is one below that. The wide photo becomes 640 by 320 and
  // leaves 80 above.
  EXPECT_EQ(album_.SlideAt(1).start.xPos, 139);
  EXPECT_EQ(album_.SlideAt(1).end, album_.SlideAt(1).start);
  ASSERT_NE(album_.SlideAt(0).picture, nullptr);
  // The slide holds a reduced picture, 256 wide, and keeps the photo's real width of 1000
  // separately.
  EXPECT_EQ(album_.SlideAt(0).picture->Width(), 256);
  EXPECT_EQ(album_.SlideAt(0).photoWidth, 1000);
  EXPECT_TRUE(album_.Modified());
  EXPECT_EQ(progress.upper_, 3);
  // The skipped photo advances the progress too, so the count reaches the upper end of the range.
  EXPECT_EQ(progress.advances_, 3);
  EXPECT_EQ(progress.message_, "Loading...\n\nPlease wait");
}

// Paths up to the system's limit are kept whole, so publishing finds the photo again; a longer
// one is refused by name rather than cut into a path that names nothing (or something else).
TEST_F(AddPhotosTest, KeepsLongPathsWholeAndRefusesLongerOnes) {
  // Each round adds 201 bytes, a separator and 200 letters, so the directory ends between 3850 and
  // 4050 bytes. That leaves room for a file name of at most 245 bytes, within the usual limit of
  // 255 for one path component.
  fs::path deep = folder_.Directory().Path();
  while (deep.native().size() < 3850) deep /= std::string(200, 'd');
  fs::create_directories(deep);
  // Names of the right length for a path of 4095 bytes, the longest there is, and of 4096.
  const auto named = [&](std::size_t total, char letter) {
    // The 5 bytes taken off are the separator and ".jpg".
    return deep / (std::string(total - deep.native().size() - 5, letter) + ".jpg");
  };
  const fs::path longest = named(4095, 'p');
  const fs::path tooLong = named(4096, 'q');
  // Only the path of 4095 bytes gets a file. With its closing null it fills Linux's limit of 4096,
  // so the longer path could not be opened to create one.
  WritePhoto(longest, SolidImage(64, 48, kRed));
  ASSERT_EQ(longest.native().size(), 4095u);

  CancellingProgress progress(INT_MAX);
  const AddPhotosOutcome outcome =
      AddPhotos(album_, std::vector<fs::path>{longest, tooLong}, progress, random_);

  ASSERT_EQ(album_.SlideCount(), 1);
  EXPECT_EQ(album_.SlideAt(0).path.Str(), longest.string());
  ASSERT_EQ(outcome.skipped.size(), 1u);
  EXPECT_THAT(outcome.skipped[0].reason, testing::HasSubstr(tooLong.string()));
  EXPECT_THAT(outcome.skipped[0].reason, testing::HasSubstr("longer than the 4095 bytes"));
}

TEST_F(AddPhotosTest, ManyWorkersGiveTheAlbumOneWorkerGives) {
  std::vector<fs::path> photos;
  for (int i = 0; i < 12; ++i) {
    // Indexes 3 and 8 name the missing file, which leaves 10 slides out of 12. The others differ
    // in size, so slides in the wrong order would show.
    photos.push_back(i % 5 == 3 ? folder_.File("gone.jpg")
                                : Photo(std::to_string(i) + ".png", 40 + 30 * i, 300 - 20 * i));
  }
  Album albums[2];
  std::vector<std::string> skipped[2];
  const int workers[2] = {1, 4};
  for (int r = 0; r < 2; ++r) {
    // Both runs start from the same seed, so equal transition ids also show that the random draws
    // do not depend on the number of workers.
    base::RandomGenerator random(11);
    CancellingProgress progress(INT_MAX);
    // Looping over a member of the returned outcome is sound because the loop's reference keeps
    // the whole temporary alive.
    for (const auto& s : AddPhotos(albums[r], photos, progress, random, workers[r]).skipped) {
      skipped[r].push_back(s.name);
    }
  }
  EXPECT_EQ(skipped[0], skipped[1]);
  ASSERT_EQ(albums[0].SlideCount(), 10);
  ASSERT_EQ(albums[1].SlideCount(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const Slide& one = albums[0].SlideAt(i);
    const Slide& many = albums[1].SlideAt(i);
    EXPECT_EQ(one.path, many.path);
    EXPECT_EQ(one.transitionId, many.transitionId);
    EXPECT_EQ(one.start, many.start);
    // Compares the pictures themselves, since each run loads its own and the pointers differ.
    EXPECT_EQ(*one.picture, *many.picture);
  }
}

TEST_F(AddPhotosTest, OnlyUnreadableFilesLeaveTheAlbumUnmodified) {
  const std::vector<fs::path> photos{folder_.File("a.jpg"), folder_.File("b.png")};
  CancellingProgress progress(INT_MAX);
  const AddPhotosOutcome outcome = AddPhotos(album_, photos, progress, random_);
  EXPECT_EQ(outcome.added, 0);
  EXPECT_EQ(outcome.skipped.size(), 2u);
  EXPECT_EQ(album_.SlideCount(), 0);
  EXPECT_FALSE(album_.Modified());
}

TEST_F(AddPhotosTest, CancelKeepsTheSlidesAddedSoFar) {
  const fs::path photo = Photo("a.jpg", 64, 48);
  // The same path five times: repeated photos are not merged, so each would become a slide if
  // nothing cancelled.
  const std::vector<fs::path> photos(5, photo);
  // Cancelled from the second Advance on, so two of the five photos are in the album when adding
  // stops, and they stay there.
  CancellingProgress progress(2);
  AddPhotos(album_, photos, progress, random_);
  EXPECT_EQ(album_.SlideCount(), 2);
}

}  // namespace
}  // namespace lumiframe::doc
