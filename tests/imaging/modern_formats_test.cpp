// Tests of photos as phones and the web make them today: HEIC, AVIF, WebP and JPEG XL, standing
// upright by their own orientation, and animations shown by their first frame.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "encoded_photos.h"
#include "imaging/load_picture.h"
#include "photo_fixtures.h"

namespace lumiframe::imaging {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The colours of QuadrantImage's corners as shown: top-left, top-right, bottom-left, bottom-right.
using Corners = std::array<Colour, 4>;
constexpr Corners kAsStored{kRed, kGreen, kBlue, kWhite};
// The stored bottom-left comes to the top-left and the stored top-left to the top-right, so blue
// and red form the top row.
constexpr Corners kTurnedClockwise{kBlue, kRed, kWhite, kGreen};  // orientation 6
// Left and right change places within each row; the rows stay where they are.
constexpr Corners kMirrored{kGreen, kRed, kWhite, kBlue};         // orientation 2

// Tests take a source photo from here, encode it into the folder under the case's name and load it
// back.
class ModernFormatsTest : public ::testing::Test {
 protected:
  // The 300 x 200 quadrant picture as a PNG, or as a JPEG with an EXIF orientation.
  fs::path Source(int exifOrientation = 0) {
    // The orientation is part of the name, so source6.jpg and source.png can stand side by side in
    // one folder.
    const fs::path path =
        folder_.File(exifOrientation != 0 ? "source" + std::to_string(exifOrientation) + ".jpg"
                                          : std::string("source.png"));
    WritePhoto(path, QuadrantImage(300, 200), exifOrientation);
    return path;
  }

  FixtureFolder folder_;
};

// The same turn reaches the loader in two ways: WriteHeif stores it as the HEIF file's own
// rotation, while Source(6) gives a JPEG whose EXIF data the encoder carries over. Both must end
// with the same corners, turned once and not twice.
TEST_F(ModernFormatsTest, EachFormatLoadsUprightAtItsSize) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool turned;  // stands 200 x 300 rather than 300 x 200
    // The colours expected after the turn or mirroring, in the order given for Corners.
    Corners corners;
  } cases[] = {
      {"heif-enc.heic", [&](const fs::path& p) { Encode(Source(), p); }, false, kAsStored},
      {"heif-enc.avif", [&](const fs::path& p) { Encode(Source(), p); }, false, kAsStored},
      {"cwebp.webp", [&](const fs::path& p) { Encode(Source(), p); }, false, kAsStored},
      {"cjxl.jxl", [&](const fs::path& p) { Encode(Source(), p); }, false, kAsStored},
      {"rotated.heic", [](const fs::path& p) { WriteHeif(p, QuadrantImage(300, 200), 6); }, true,
       kTurnedClockwise},
      {"mirrored.HEIF", [](const fs::path& p) { WriteHeif(p, QuadrantImage(300, 200), 2); }, false,
       kMirrored},
      {"rotated.avif", [](const fs::path& p) { WriteHeif(p, QuadrantImage(300, 200), 6); }, true,
       kTurnedClockwise},
      {"exif-turned.webp", [&](const fs::path& p) { Encode(Source(6), p); }, true,
       kTurnedClockwise},
      {"exif-turned.jxl", [&](const fs::path& p) { Encode(Source(6), p); }, true, kTurnedClockwise},
      {"a-heic-named.jpg",
       [&](const fs::path& p) {
         // Encode picks its encoder by the target's extension, so the file is made as .heic and
         // only then renamed to .jpg.
         Encode(Source(), folder_.File("named.heic"));
         fs::rename(folder_.File("named.heic"), p);
       },
       false, kAsStored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder_.File(c.name);
    c.make(path);
    auto loaded = LoadPicture(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.GetError().message;
    const ReducedPicture& r = loaded.Value();
    EXPECT_EQ(r.photoWidth, c.turned ? 200 : 300);
    EXPECT_EQ(r.photoHeight, c.turned ? 300 : 200);
    // Checks that the reduced picture was turned along with the reported size: 300 x 200 stays
    // wider than high, 200 x 300 does not.
    EXPECT_EQ(r.picture.Width() > r.picture.Height(), !c.turned);
    const int right = r.picture.Width() - 1;
    const int bottom = r.picture.Height() - 1;
    // Compared with a tolerance, since lossy encoding and reduction shift the colours a little.
    EXPECT_TRUE(IsNear(r.picture, 0, 0, c.corners[0]));
    EXPECT_TRUE(IsNear(r.picture, right, 0, c.corners[1]));
    EXPECT_TRUE(IsNear(r.picture, 0, bottom, c.corners[2]));
    EXPECT_TRUE(IsNear(r.picture, right, bottom, c.corners[3]));

    auto probed = ProbePicture(path);
    ASSERT_TRUE(probed.Ok()) << probed.GetError().message;
    // Compared with the loaded sizes, so a header read that ignored the orientation would fail on
    // the turned cases.
    EXPECT_EQ(probed.Value().photoWidth, r.photoWidth);
    EXPECT_EQ(probed.Value().photoHeight, r.photoHeight);
  }
}

TEST_F(ModernFormatsTest, AnAnimationShowsItsFirstFrame) {
  for (const char* name : {"animated.gif", "animated.webp"}) {
    SCOPED_TRACE(name);
    const fs::path path = folder_.File(name);
    // Each frame has its own colour, so the colour seen tells which frame was decoded.
    WriteAnimation(path, 120, 80, {kRed, kGreen, kBlue});
    auto loaded = LoadPicture(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.GetError().message;
    EXPECT_EQ(loaded.Value().photoWidth, 120);
    // One frame's height. libvips stacks the frames of an animation when it loads them all, which
    // would give 3 x 80 = 240.
    EXPECT_EQ(loaded.Value().photoHeight, 80);
    // The longer side, 120, is under 256, so the picture is not reduced and 60, 40 is its centre.
    EXPECT_TRUE(IsNear(loaded.Value().picture, 60, 40, kRed));
  }
}

}  // namespace
}  // namespace lumiframe::imaging
