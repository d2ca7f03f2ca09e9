// Tests of the rotation codes on a small picture whose every pixel differs.
#include "imaging/rotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumiframe::imaging {
namespace {

// A 3 x 2 picture whose pixels carry the letters a..f in their red byte:
//   a b c
//   d e f
base::Image Letters() {
  base::Image image(3, 2);
  char letter = 'a';
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) image.Pixel(x, y)[0] = static_cast<std::uint8_t>(letter++);
  }
  return image;
}

// The picture's red bytes as rows of letters, "abc/def".
std::string Spell(const base::Image& image) {
  std::string text;
  for (int y = 0; y < image.Height(); ++y) {
    if (y > 0) text += '/';
    for (int x = 0; x < image.Width(); ++x) text += static_cast<char>(image.Pixel(x, y)[0]);
  }
  return text;
}

TEST(ApplyRotation, TurnsAndMirrorsAsEachCodeSays) {
  const struct {
    RotationCode code;
    const char* expected;
  } cases[] = {
      {RotationCode::kNone, "abc/def"},
      {RotationCode::kQuarterLeft, "cf/be/ad"},  // counter-clockwise: the right column on top
      {RotationCode::kHalfTurn, "fed/cba"},
      {RotationCode::kQuarterRight, "da/eb/fc"},  // clockwise: the left column on top
      {RotationCode::kMirror, "cba/fed"},
      {RotationCode::kMirrorThenQuarterLeft, "ad/be/cf"},
      {RotationCode::kFlip, "def/abc"},
      {RotationCode::kFlipThenQuarterLeft, "fc/eb/da"},
  };
  const base::Image letters = Letters();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    EXPECT_EQ(Spell(ApplyRotation(letters, c.code)), c.expected);
  }
}

TEST(ApplyRotation, LeavesTheOriginalAlone) {
  const base::Image letters = Letters();
  (void)ApplyRotation(letters, RotationCode::kQuarterRight);
  EXPECT_EQ(Spell(letters), "abc/def");
}

TEST(ApplyRotation, AnEmptyPictureStaysEmpty) {
  EXPECT_TRUE(ApplyRotation(base::Image(), RotationCode::kQuarterLeft).Empty());
}

TEST(RotationFromNumber, MapsStoredNumbersAndIgnoresStrangeOnes) {
  EXPECT_EQ(RotationFromNumber(3), RotationCode::kQuarterRight);
  EXPECT_EQ(RotationFromNumber(7), RotationCode::kFlipThenQuarterLeft);
  EXPECT_EQ(RotationFromNumber(8), RotationCode::kNone);
  EXPECT_EQ(RotationFromNumber(-1), RotationCode::kNone);
}

}  // namespace
}  // namespace lumiframe::imaging
