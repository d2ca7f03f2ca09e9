/*
 * Checks that text is cut to a limit in bytes without splitting a UTF-8 character, both by the
 * free function and by a string type that cuts on assignment. Bytes that form no whole character
 * count one by one.
 */
#include "base/utf8_text.h"

#include <gtest/gtest.h>

namespace lumiframe::base {
namespace {

struct CutCase {
  const char* name;
  std::string_view text;
  std::size_t maxBytes;
  std::string_view expected;
};

// "é" is 2 bytes, "无" 3 bytes, "😀" 4 bytes.
const CutCase kCutCases[] = {
    {"ShortTextKept", "abc", 5, "abc"},
    {"ExactFitKept", "abc", 3, "abc"},
    {"AsciiCut", "abcdef", 4, "abcd"},
    {"TwoByteCharacterNotSplit", "a\xC3\xA9", 2, "a"},
    {"TwoByteCharacterKeptWhenItFits", "a\xC3\xA9z", 3, "a\xC3\xA9"},
    {"ThreeByteCharacterNotSplit", "ab\xE6\x97\xA0", 4, "ab"},
    {"FourByteCharacterNotSplit", "\xF0\x9F\x98\x80x", 3, ""},
    {"StrayContinuationByteCountsAsOne", "\x80\x80\x80", 2, "\x80\x80"},
    {"TruncatedSequenceCountsByteByByte", "ab\xE6\x97", 3, "ab\xE6"},
    {"ZeroLimit", "abc", 0, ""},
};

class CutUtf8Test : public testing::TestWithParam<CutCase> {};

// With "ab" and a three-byte character, a limit of 4 would end inside that character, so the cut
// falls back to 2 bytes.
TEST_P(CutUtf8Test, CutsOnCharacterBoundary) {
  EXPECT_EQ(CutUtf8(GetParam().text, GetParam().maxBytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutUtf8Test, testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text is 5 bytes long and its last character takes bytes 4 and 5, so a limit of 4 leaves
// "abc". A later assignment replaces the text and does not append.
TEST(BoundedText, CutsOnAssignment) {
  BoundedText<4> text = "abc\xC3\xA9";
  EXPECT_EQ(text.Str(), "abc");
  text = "ab";
  EXPECT_EQ(text.Str(), "ab");
}

}  // namespace
}  // namespace lumiframe::base
