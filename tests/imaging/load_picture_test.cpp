// Tests of loading a slide's reduced picture from photo files of every format, and of bad files.
#include "imaging/load_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vips/vips8>

#include "encoded_photos.h"
#include "imaging/size_plan.h"
#include "imaging/vips_runtime.h"
#include "photo_fixtures.h"

namespace lumiframe::imaging {
namespace {

using namespace testing;

// Each test writes its files into its own fixture's folder, loads them with LoadPicture and checks
// the sizes, the ratio and a few sample pixels, or the error. Several tests then give the same
// file to ProbePicture, which has to agree on the sizes. GoogleTest builds a new fixture for each
// test, so no file carries over from one test to the next.
class LoadPictureTest : public ::testing::Test {
 protected:
  FixtureFolder folder_;
};

// A picture's longer side is at most 256 and smaller photos keep their size. For 4000 x 3000 the
// ratio is 4000 / 256 = 15.625, and 3000 / 15.625 gives 192. For 100 x 800 the height decides: 800
// / 256 = 3.125, and 100 / 3.125 gives 32.
TEST_F(LoadPictureTest, ReducesEveryFormatToTheLongerSideRule) {
  const struct {
    const char* name;
    int width, height;
    // The expected width and height, then the photo's side divided by the picture's; 1 means not
    // reduced.
    PictureSize picture;
  } cases[] = {
      {"landscape.jpg", 4000, 3000, {256, 192, 15.625f}},
      {"portrait.png", 100, 800, {32, 256, 3.125f}},
      {"small.gif", 200, 150, {200, 150, 1.0f}},
      {"small.tif", 200, 150, {200, 150, 1.0f}},
      {"large.TIFF", 1024, 512, {256, 128, 4.0f}},
      {"small.bmp", 200, 150, {200, 150, 1.0f}},
      {"large.bmp", 512, 384, {256, 192, 2.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder_.File(c.name);
    WritePhoto(path, QuadrantImage(c.width, c.height));
    auto loaded = LoadPicture(path);
    // Stops the whole test, not just this case, because the lines below need a value.
    ASSERT_TRUE(loaded.Ok()) << loaded.GetError().message;
    const ReducedPicture& r = loaded.Value();
    EXPECT_EQ(r.photoWidth, c.width);
    EXPECT_EQ(r.photoHeight, c.height);
    EXPECT_EQ(r.picture.Width(), c.picture.width);
    EXPECT_EQ(r.picture.Height(), c.picture.height);
    EXPECT_FLOAT_EQ(r.reductionRatio, c.picture.reductionRatio);
    // Four differently coloured corners reveal a flipped, mirrored or turned picture, which the
    // sizes alone would miss.
    const int right = r.picture.Width() - 1;
    const int bottom = r.picture.Height() - 1;
    EXPECT_TRUE(IsNear(r.picture, 0, 0, kRed));
    EXPECT_TRUE(IsNear(r.picture, right, 0, kGreen));
    EXPECT_TRUE(IsNear(r.picture, 0, bottom, kBlue));
    EXPECT_TRUE(IsNear(r.picture, right, bottom, kWhite));

    // The header alone gives the same sizes, and no picture.
    auto probed = ProbePicture(path);
    ASSERT_TRUE(probed.Ok()) << probed.GetError().message;
    EXPECT_EQ(probed.Value().photoWidth, c.width);
    EXPECT_EQ(probed.Value().photoHeight, c.height);
    EXPECT_FLOAT_EQ(probed.Value().reductionRatio, c.picture.reductionRatio);
    EXPECT_TRUE(probed.Value().picture.Empty());
  }
}

TEST_F(LoadPictureTest, ConvertsEveryPixelLayoutToEightBitRgb) {
  // Colours every layout can hold: CMYK cannot print a pure sRGB blue, grey has no hue.
  constexpr Colour kOrange{200, 120, 60};
  constexpr Colour kGrey{128, 128, 128};
  const struct {
    const char* name;
    PixelLayout layout;
    Colour colour;
  } cases[] = {
      {"deep.png", PixelLayout::kRgb16, kOrange},
      {"deep.tif", PixelLayout::kRgb16, kOrange},
      {"alpha.png", PixelLayout::kRgbWithAlpha, kOrange},
      {"print.jpg", PixelLayout::kCmyk, kOrange},
      {"grey-alpha.png", PixelLayout::kGreyWithAlpha, kGrey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder_.File(c.name);
    // 300 x 100 is over the limit, so the colour has to survive the reduction as well as the
    // conversion. The picture comes out about 85 high, which keeps the sample at 100, 30 well
    // inside it.
    WriteInLayout(path, SolidImage(300, 100, c.colour), c.layout);
    auto loaded = LoadPicture(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.GetError().message;
    EXPECT_EQ(loaded.Value().picture.Width(), 256);
    // Read only for the failure message; the casts to int print numbers where a uint8_t would
    // print as a character.
    const std::uint8_t* p = loaded.Value().picture.Pixel(100, 30);
    EXPECT_TRUE(IsNear(loaded.Value().picture, 100, 30, c.colour))
        << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  }
}

TEST_F(LoadPictureTest, StandsAPhotoUpAsItsExifOrientationSays) {
  // Stored 300 x 200, to be shown turned a quarter clockwise (EXIF orientation 6).
  const auto path = folder_.File("portrait.jpg");
  // The last argument is the EXIF orientation; the pixels themselves are stored unturned.
  WritePhoto(path, QuadrantImage(300, 200), 6);
  auto loaded = LoadPicture(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.GetError().message;
  const ReducedPicture& r = loaded.Value();
  // The photo's size is counted after the turn, so width and height are swapped against the stored
  // 300 x 200.
  EXPECT_EQ(r.photoWidth, 200);
  EXPECT_EQ(r.photoHeight, 300);
  // 200 x 256 / 300 is 170.67, and the fraction is dropped.
  EXPECT_EQ(r.picture.Width(), 170);
  EXPECT_EQ(r.picture.Height(), 256);
  EXPECT_FLOAT_EQ(r.reductionRatio, 300.0f / 256);
  // A quarter turn clockwise brings the stored bottom-left (blue) to the top-left.
  EXPECT_TRUE(IsNear(r.picture, 0, 0, kBlue));
  // The stored top-left (red) moves to the top-right.
  EXPECT_TRUE(IsNear(r.picture, 169, 0, kRed));
  EXPECT_TRUE(IsNear(r.picture, 0, 255, kWhite));
  EXPECT_TRUE(IsNear(r.picture, 169, 255, kGreen));
  auto probed = ProbePicture(path);
  ASSERT_TRUE(probed.Ok()) << probed.GetError().message;
  // The orientation has to be applied when reading the header alone too, or the two calls would
  // disagree on the shape.
  EXPECT_EQ(probed.Value().photoWidth, 200);
  EXPECT_EQ(probed.Value().photoHeight, 300);
}

TEST_F(LoadPictureTest, TheContentDecidesTheDecoderNotTheName) {
  const auto path = folder_.File("really-a-png.jpg");
  // Written under a PNG name and renamed afterwards, so that the content is PNG while the name
  // says JPEG.
  WritePhoto(folder_.File("source.png"), QuadrantImage(40, 30));
  std::filesystem::rename(folder_.File("source.png"), path);
  auto loaded = LoadPicture(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.GetError().message;
  EXPECT_EQ(loaded.Value().picture.Width(), 40);
}

// What each kind of bad file gives: an error of the named kind, a message naming the file, no
// crash, and no decoding of anything that is not one of the photo formats.
TEST_F(LoadPictureTest, BadFilesGiveErrorsNotCrashes) {
  WritePhoto(folder_.File("whole.jpg"), QuadrantImage(1600, 1200));
  const auto whole = ReadBytes(folder_.File("whole.jpg"));
  // The first half keeps the JPEG header and loses later pixel data, so this damage shows only on
  // decoding.
  const std::vector<std::uint8_t> truncated(whole.begin(), whole.begin() + whole.size() / 2);
  // An intact PNG, copied below to a name without an ending. It is refused all the same: good
  // content does not make up for a name that is no photo's.
  WritePhoto(folder_.File("unnamed.png"), QuadrantImage(10, 10));
  // Made before the table because the cases capture both truncated files by reference.
  const std::vector<std::uint8_t> truncatedHeic = TruncatedHeicBytes(folder_);

  const struct {
    const char* name;
    // Creates the bad file at the given path; the missing.jpg case leaves it uncreated on purpose.
    std::function<void(const std::filesystem::path&)> make;
    base::ErrorKind kind;
  } cases[] = {
      {"missing.jpg", [](const auto&) {}, base::ErrorKind::kIo},
      {"empty.jpg", [](const auto& p) { WriteText(p, ""); }, base::ErrorKind::kUnsupported},
      {"truncated.jpg", [&](const auto& p) { WriteBytes(p, truncated); },
       base::ErrorKind::kInvalidInput},
      {"text.jpg", [](const auto& p) { WriteText(p, "not a photo at all\n"); },
       base::ErrorKind::kUnsupported},
      {"drawing.jpg",
       [](const auto& p) {
         // A complete drawing, so the refusal has to come from its format and not from damage.
         WriteText(p,
                   "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                   "height=\"64\"><rect width=\"64\" height=\"64\" fill=\"red\"/></svg>");
       },
       base::ErrorKind::kUnsupported},
      {"document.jpg",
       [](const auto& p) { WriteText(p, "%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n"); },
       base::ErrorKind::kUnsupported},
      {"huge.png", [](const auto& p) { WriteBytes(p, PngHeaderBytes(100000, 100000)); },
       base::ErrorKind::kUnsupported},
      {"huge.bmp",
       [](const auto& p) {
         auto bytes = BmpBytes(QuadrantImage(2, 2));
         // The size fields are little-endian: A0 86 01 reads as 0x0186A0, which is 100000. The
         // file stays tiny while its header claims ten thousand million pixels, so it has to be
         // refused by the header.
         bytes[18] = 0xA0, bytes[19] = 0x86, bytes[20] = 0x01;  // width 100000
         bytes[22] = 0xA0, bytes[23] = 0x86, bytes[24] = 0x01;  // height 100000
         WriteBytes(p, bytes);
       },
       base::ErrorKind::kUnsupported},
      {"archive", [&](const auto& p) { std::filesystem::copy(folder_.File("unnamed.png"), p); },
       base::ErrorKind::kUnsupported},
      {"chart.wmf",
       [](const auto& p) {
         // FormatFromName knows this ending as a metafile, yet loading one is still unsupported.
         WriteBytes(p, {0xD7, 0xCD, 0xC6, 0x9A, 0, 0});
       },
       base::ErrorKind::kUnsupported},
      {"folder.jpg", [](const auto& p) { std::filesystem::create_directory(p); },
       base::ErrorKind::kIo},
      {"truncated.heic", [&](const auto& p) { WriteBytes(p, truncatedHeic); },
       base::ErrorKind::kInvalidInput},
      {"broken.webp", [](const auto& p) { WriteBytes(p, BrokenWebpBytes()); },
       base::ErrorKind::kInvalidInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder_.File(c.name);
    c.make(path);
    auto loaded = LoadPicture(path);
    // Must come before GetError, which is meaningful only for a failed result.
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.GetError().kind, c.kind) << loaded.GetError().message;
    EXPECT_NE(loaded.GetError().message.find(c.name), std::string::npos)
        << loaded.GetError().message;
    // Reading the header alone refuses the same files, except damage in the pixels.
    EXPECT_EQ(ProbePicture(path).Ok(), std::string_view(c.name) == "truncated.jpg");
  }
}

TEST_F(LoadPictureTest, LibvipsItselfRefusesEveryOtherLoader) {
  // This test calls libvips directly and not through LoadPicture, so it has to start the library
  // itself.
  ASSERT_TRUE(StartVips().Ok());
  const auto svg = folder_.File("drawing.svg");
  WriteText(svg,
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" "
            "height=\"8\"/></svg>");
  const auto bmp = folder_.File("through-imagemagick.bmp");
  // LoadPicture does read BMP, as the first test shows, but libvips must not open one by way of
  // ImageMagick.
  WriteBytes(bmp, BmpBytes(QuadrantImage(4, 4)));
  for (const auto& path : {svg, bmp}) {
    SCOPED_TRACE(path.filename().string());
    // libvips opens files lazily; avg needs every pixel, so a loader that opened the file would
    // have to decode it here.
    EXPECT_THROW(vips::VImage::new_from_file(path.c_str()).avg(), vips::VError);
    // The error buffer is shared by the whole process and collects messages, so it is emptied
    // before the next file.
    vips_error_clear();
  }
}

}  // namespace
}  // namespace lumiframe::imaging
