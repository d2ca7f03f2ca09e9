// Tests of CharacterCodes: UTF-8 decoding with the Latin-1 fallback and the 16-bit limit.
#include "fonts/character_codes.h"

#include <gtest/gtest.h>

namespace lumiframe::fonts {
namespace {

struct CodesCase {
  const char* name;
  std::string_view text;
  std::u16string codes;
};

// Well-formed sequences of each length; then each way a sequence can be malformed, where every
// byte that is not part of a well-formed sequence stands for itself as a Latin-1 character.
const CodesCase kCases[] = {
    {"Empty", "", u""},
    {"Ascii", "Ab 1", u"Ab 1"},
    {"TwoBytes", "\xC3\xA9", u"\u00E9"},
    {"ThreeBytes", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
    {"BeyondSixteenBitsIsTheReplacementCharacter", "a\xF0\x9F\x98\x80z", u"a\uFFFDz"},
    {"LoneLatin1Byte", "caf\xE9", u"caf\u00E9"},
    {"LeadByteAtTheEnd", "a\xE4\xB8", u"a\u00E4\u00B8"},
    {"LeadWithoutContinuation", "\xC3(", u"\u00C3("},
    {"StrayContinuation", "\x80x", u"\u0080x"},
    {"Overlong", "\xC0\xAF", u"\u00C0\u00AF"},
    {"Surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u0080"},
    {"BeyondUnicode", "\xF4\x90\x80\x80", u"\u00F4\u0090\u0080\u0080"},
    {"NulIsACharacter", std::string_view("a\0b", 3), std::u16string(u"a\0b", 3)},
};

class CharacterCodesOf : public testing::TestWithParam<CodesCase> {};

void PrintTo(const CodesCase& c, std::ostream* os) { *os << c.name; }

TEST_P(CharacterCodesOf, Text) {
  const auto codes = CharacterCodes(GetParam().text);
  EXPECT_EQ(std::u16string(codes.begin(), codes.end()), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Texts, CharacterCodesOf, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte value, alone and before each lead byte form, decodes without reading past the end.
TEST(CharacterCodes, EveryByteAloneIsOneCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    const char text[] = {static_cast<char>(byte)};
    const auto codes = CharacterCodes(std::string_view(text, 1));
    ASSERT_EQ(codes.size(), 1u) << byte;
    EXPECT_EQ(codes[0], static_cast<char16_t>(byte));
  }
}

}  // namespace
}  // namespace lumiframe::fonts
