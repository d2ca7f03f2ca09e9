// Tests of scaling the crop rectangle and cutting a picture to it.
#include "imaging/crop.h"

#include <gtest/gtest.h>

namespace lumiframe::imaging {
namespace {

TEST(ScaleCrop, DividesByTheReductionRatioAndTruncates) {
  EXPECT_EQ(ScaleCrop({400, 300, 2000, 1500}, 15.625f), (CropRect{25, 19, 128, 96}));
  EXPECT_EQ(ScaleCrop({10, 20, 30, 40}, 1.0f), (CropRect{10, 20, 30, 40}));
  EXPECT_EQ(ScaleCrop({7, 7, 9, 9}, 2.0f), (CropRect{3, 3, 4, 4}));
  EXPECT_EQ(ScaleCrop({7, 7, 9, 9}, 0.0f), (CropRect{7, 7, 9, 9}));  // no ratio: left as it is
}

// A 4 x 3 picture whose red byte is 10 * x + y, so every kept pixel tells where it came from.
base::Image Numbered() {
  base::Image image(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) image.Pixel(x, y)[0] = static_cast<std::uint8_t>(10 * x + y);
  }
  return image;
}

TEST(Crop, KeepsLeftAndTopAndDropsRightAndBottom) {
  const auto cropped = Crop(Numbered(), {1, 1, 3, 3});
  ASSERT_TRUE(cropped.has_value());
  EXPECT_EQ(cropped->Width(), 2);
  EXPECT_EQ(cropped->Height(), 2);
  EXPECT_EQ(cropped->Pixel(0, 0)[0], 11);
  EXPECT_EQ(cropped->Pixel(1, 1)[0], 22);
}

TEST(Crop, ClampsAndOrdersTheEdges) {
  const struct {
    const char* name;
    CropRect rect;
    int width, height, firstRed;
  } cases[] = {
      {"BeyondTheRightAndBottom", {2, 1, 100, 100}, 2, 2, 21},
      {"BeforeTheLeftAndTop", {-5, -5, 2, 1}, 2, 1, 0},
      {"Reversed", {3, 2, 1, 0}, 2, 2, 10},
      {"Whole", {0, 0, 4, 3}, 4, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto cropped = Crop(Numbered(), c.rect);
    ASSERT_TRUE(cropped.has_value());
    EXPECT_EQ(cropped->Width(), c.width);
    EXPECT_EQ(cropped->Height(), c.height);
    EXPECT_EQ(cropped->Pixel(0, 0)[0], c.firstRed);
  }
}

TEST(Crop, LeavingNoPixelFails) {
  EXPECT_FALSE(Crop(Numbered(), {2, 0, 2, 3}).has_value());     // no width
  EXPECT_FALSE(Crop(Numbered(), {0, 5, 4, 9}).has_value());     // wholly below
  EXPECT_FALSE(Crop(base::Image(), {0, 0, 1, 1}).has_value());  // nothing to crop
}

}  // namespace
}  // namespace lumiframe::imaging
