// Tests of a slide's picture turned and then cropped, as its thumbnail shows it.
#include "imaging/shown_picture.h"

#include <gtest/gtest.h>

#include "photo_fixtures.h"

namespace lumiframe::imaging {
namespace {

using namespace testing;

TEST(ShownPicture, TurnsBeforeCropping) {
  // 8 x 4 quadrants; a quarter turn clockwise gives 4 x 8 with blue top-left, red top-right.
  // A photo reduced by 2 cropped to its top-left 4 x 8 photo pixels keeps the 2 x 4 blue corner.
  const auto shown =
      ShownPicture(QuadrantImage(8, 4), RotationCode::kQuarterRight, CropRect{0, 0, 4, 8}, 2.0f);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->Width(), 2);
  EXPECT_EQ(shown->Height(), 4);
  EXPECT_TRUE(IsNear(*shown, 0, 0, kBlue));
  EXPECT_TRUE(IsNear(*shown, 1, 3, kBlue));
}

TEST(ShownPicture, WithoutACropOnlyTurns) {
  const auto shown = ShownPicture(QuadrantImage(8, 4), RotationCode::kMirror, std::nullopt, 1.0f);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->Width(), 8);
  EXPECT_TRUE(IsNear(*shown, 0, 0, kGreen));
}

TEST(ShownPicture, ACropOutsideThePictureShowsNothing) {
  EXPECT_FALSE(
      ShownPicture(QuadrantImage(8, 4), RotationCode::kNone, CropRect{100, 100, 200, 200}, 1.0f)
          .has_value());
}

}  // namespace
}  // namespace lumiframe::imaging
