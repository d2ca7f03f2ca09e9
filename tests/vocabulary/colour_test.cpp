/*
 * Checks how a colour is packed and how it turns into text and back: red sits in the low byte,
 * green above it and blue in the third, while the text puts red first. Reading is lenient, so for
 * odd input a table fixes which colour comes out.
 */
#include "vocabulary/colour.h"

#include <gtest/gtest.h>

namespace lumiframe::vocabulary {
namespace {

TEST(Colour, RedIsTheLowestByte) {
  const Colour colour = Colour::FromRgb(0x12, 0x34, 0x56);
  EXPECT_EQ(colour.value, 0x563412u);
  EXPECT_EQ(ColourToText(colour), "#123456");
  EXPECT_EQ(ColourToText(Colour::FromRgb(255, 128, 0)), "#FF8000");
}

struct ReadCase {
  const char* name;
  std::string_view text;
  Colour expected;
};

// Once the first character is gone, each pair is read as a hex number that ends early at a
// non-digit. "FF8000" therefore leaves "F8", "00" and "0", and "#F.8G00" gives 0xF, 8 and 0.
const ReadCase kReadCases[] = {
    {"Written", "#FF8000", Colour::FromRgb(255, 128, 0)},
    {"LowerCase", "#ff80a0", Colour::FromRgb(255, 128, 160)},
    {"NoNumberSignLosesTheFirstDigit", "FF8000", Colour::FromRgb(0xF8, 0, 0)},
    {"AnyFirstCharacterIsDropped", "x0000FF", Colour::FromRgb(0, 0, 255)},
    {"Empty", "", kBlack},
    {"OnlyNumberSign", "#", kBlack},
    {"Short", "#FF", Colour::FromRgb(255, 0, 0)},
    {"PairStopsAtNonDigit", "#F.8G00", Colour::FromRgb(0xF, 8, 0)},
    {"LongerTextIgnoresTheRest", "#0102030405", Colour::FromRgb(1, 2, 3)},
};

class ColourReading : public testing::TestWithParam<ReadCase> {};

TEST_P(ColourReading, ReadsLeniently) {
  EXPECT_EQ(ColourFromText(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ColourReading, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Colour, TextRoundTrips) {
  for (std::uint32_t v : {0x000000u, 0xFFFFFFu, 0x0080FFu, 0x123456u}) {
    const Colour colour{v};
    EXPECT_EQ(ColourFromText(ColourToText(colour)), colour) << v;
  }
}

}  // namespace
}  // namespace lumiframe::vocabulary
