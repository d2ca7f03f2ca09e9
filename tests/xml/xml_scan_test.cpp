#include "xml/xml_scan.h"

#include <gtest/gtest.h>

#include <string_view>

namespace lumiframe::xml {
namespace {

TEST(XmlSpace, IsTheSixAsciiBytesOnly) {
  for (char c : std::string_view(" \t\n\v\f\r")) EXPECT_TRUE(IsXmlSpace(c)) << int(c);
  // Bytes of UTF-8 characters, some of which a Latin-1 locale calls spaces (NEL, NBSP).
  for (char c : std::string_view("\x85\xA0\xC2\xE3\x80x0<")) EXPECT_FALSE(IsXmlSpace(c)) << int(c);
  EXPECT_FALSE(IsXmlSpace('\0'));
}

TEST(XmlSpace, SkipStopsAtTheFirstOtherByteOrTheEnd) {
  EXPECT_EQ(SkipXmlSpace(" \r\n\tx ", 0), 4u);
  EXPECT_EQ(SkipXmlSpace("x  ", 1), 3u);
  EXPECT_EQ(SkipXmlSpace("\xA0 ", 0), 0u);
}

struct FindCase {
  const char* name;
  std::string_view text;
  std::size_t expected;
};

// Find one byte: a backslash hides the byte after it, itself included.
TEST(FindUnescaped, SkipsTheByteAfterEveryBackslash) {
  const FindCase cases[] = {
      {"plain", "ab\"c", 2},
      {"escaped quote is passed", "a\\\"b\"", 4},
      {"escaped backslash then quote", "a\\\\\"", 3},
      {"none", "abc", 3},
      {"backslash last ends at the end", "ab\\", 3},
      {"backslash before last ends at the end", "ab\\\"", 4},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindUnescaped(c.text, 0, '"'), c.expected);
  }
  EXPECT_EQ(FindUnescaped("\"a\"", 1, '"'), 2u) << "starts at the given position";
}

// Find any of a set: a lone backslash is never a match, but the byte after it is compared.
TEST(FindAnyUnescaped, ComparesTheByteAfterABackslash) {
  const FindCase cases[] = {
      {"space", "ab c", 2},
      {"greater-than", "ab>c", 2},
      {"space after backslash still ends", "a\\ b", 2},
      {"none", "abc", 3},
      {"lone backslash at the end", "ab\\", 3},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindAnyUnescaped(c.text, 0, " >"), c.expected);
  }
  // With the backslash itself in the set, only one that follows an escaping backslash counts.
  EXPECT_EQ(FindAnyUnescaped("a\\b", 0, "\\"), 3u);
  EXPECT_EQ(FindAnyUnescaped("a\\\\b", 0, "\\"), 2u);
}

}  // namespace
}  // namespace lumiframe::xml
