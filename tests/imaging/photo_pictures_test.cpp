// Tests of making a photo's reduced picture and its movie picture from one decoding: the movie
// picture is the very file PrepareMoviePictureAt writes, the reduced picture LoadPicture's in all
// but resampling, and the photo is decoded once.
#include "imaging/photo_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/photo_decodes.h"
#include "photo_fixtures.h"

namespace lumiframe::imaging {
namespace {

using namespace testing;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr Backdrop kMovieBackdrop{10, 20, 30};

// The mean difference of two pictures of one size, in levels a channel.
double MeanDifference(const base::Image& a, const base::Image& b) {
  double total = 0;
  for (std::size_t i = 0; i < a.Pixels().size(); ++i)
    total += std::abs(a.Pixels()[i] - b.Pixels()[i]);
  return total / static_cast<double>(a.Pixels().size());
}

TEST(LoadAndPreparePictureTest, GivesBothPicturesFromOneDecoding) {
  const struct {
    const char* name;
    int width, height, orientation, percent;
    bool alpha;
  } cases[] = {
      {"large.jpg", 3000, 2000, 0, 100, false},     // shrunk on load, thumbnail from the movie's
      {"portrait.jpg", 1800, 1200, 6, 100, false},  // stood up by its EXIF orientation
      {"alpha.png", 900, 600, 0, 100, true},        // a transparency band: both from the whole
      {"tiny movie.jpg", 4000, 3000, 0, 5, false},  // the movie's picture smaller than the list's
      {"small.jpg", 200, 100, 0, 100, false},       // neither reduced
  };
  FixtureFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto photo = folder.File(c.name);
    if (c.alpha) {
      WriteInLayout(photo, QuadrantImage(c.width, c.height), PixelLayout::kRgbWithAlpha);
    } else {
      WritePhoto(photo, QuadrantImage(c.width, c.height), c.orientation);
    }
    auto alone = PrepareMoviePictureAt(photo, c.percent, kFrameWidth, kFrameHeight, kMovieBackdrop,
                                       folder.File("alone.jpg"));
    ASSERT_TRUE(alone.Ok()) << alone.GetError().message;
    auto reduced = LoadPicture(photo);
    ASSERT_TRUE(reduced.Ok()) << reduced.GetError().message;

    const int decodesBefore = PhotoDecodes();
    auto both = LoadAndPreparePicture(photo, c.percent, kFrameWidth, kFrameHeight, kMovieBackdrop,
                                      folder.File("both.jpg"));
    ASSERT_TRUE(both.Ok()) << both.GetError().message;
    EXPECT_EQ(PhotoDecodes() - decodesBefore, 1);

    EXPECT_EQ(ReadBytes(both.Value().prepared.path), ReadBytes(alone.Value().path));
    EXPECT_EQ(both.Value().prepared.preparedWidth, alone.Value().preparedWidth);
    EXPECT_EQ(both.Value().prepared.preparedHeight, alone.Value().preparedHeight);
    const ReducedPicture& list = both.Value().reduced;
    EXPECT_EQ(list.reductionRatio, reduced.Value().reductionRatio);
    EXPECT_EQ(list.photoWidth, reduced.Value().photoWidth);
    EXPECT_EQ(list.photoHeight, reduced.Value().photoHeight);
    ASSERT_EQ(list.picture.Width(), reduced.Value().picture.Width());
    ASSERT_EQ(list.picture.Height(), reduced.Value().picture.Height());
    EXPECT_LT(MeanDifference(list.picture, reduced.Value().picture), 2.0);
  }
}

TEST(LoadAndPreparePictureTest, FailsAsEitherAloneWouldAndLeavesNothing) {
  FixtureFolder folder;
  const auto good = folder.File("good.jpg");
  WritePhoto(good, QuadrantImage(400, 300));
  const auto named = folder.File("good.txt");
  WritePhoto(folder.File("copy.jpg"), QuadrantImage(40, 30));
  std::filesystem::copy_file(folder.File("copy.jpg"), named);
  const struct {
    const char* name;
    std::filesystem::path photo;
    int percent;
    base::ErrorKind kind;
  } cases[] = {
      {"missing photo", folder.File("missing.jpg"), 100, base::ErrorKind::kIo},
      {"not named like a photo", named, 100, base::ErrorKind::kUnsupported},
      {"zero percent", good, 0, base::ErrorKind::kInvalidInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto output = folder.File("out.jpg");
    auto both = LoadAndPreparePicture(c.photo, c.percent, kFrameWidth, kFrameHeight, {}, output);
    ASSERT_FALSE(both.Ok());
    EXPECT_EQ(both.GetError().kind, c.kind) << both.GetError().message;
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

}  // namespace
}  // namespace lumiframe::imaging
