/*
 * Checks the table that swaps special characters for entity references when XML is written and
 * back when it is read. Encoding appends to a buffer the caller owns, while decoding rewrites the
 * string it is given. The default table holds five rows, and the last test builds its own to show
 * that row order matters.
 */
#include "xml/xml_entity_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lumiframe::xml {
namespace {

TEST(XmlEntityTable, DefaultRowsAreTheFiveXmlCharactersInOrder) {
  const auto rows = DefaultEntities().Rows();
  ASSERT_EQ(rows.size(), 5u);
  const std::array<XmlEntity, 5> expected{
      {{'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"}}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].character, expected[i].character) << i;
    EXPECT_EQ(rows[i].reference, expected[i].reference) << i;
  }
}

struct CodingCase {
  const char* name;
  std::string plain;
  std::string encoded;
};

// Each case decodes from its encoded form and encodes back to it.
const CodingCase kCodingCases[] = {
    {"empty", "", ""},
    {"no special characters", "Slide 1.jpg", "Slide 1.jpg"},
    {"all five", "&\"'<>", "&amp;&quot;&apos;&lt;&gt;"},
    {"between text", "a<b>c", "a&lt;b&gt;c"},
    {"reference text itself", "&lt;", "&amp;lt;"},
    {"UTF-8 untouched", "caf\xC3\xA9 & \xE6\x97\xA5", "caf\xC3\xA9 &amp; \xE6\x97\xA5"},
};

// Both directions start from the table's own strings, so an encoding error cannot be cancelled out
// by a matching decoding error. Decoding must not rescan its output: "&amp;lt;" becomes "&lt;" and
// stays so, instead of going on to "<".
TEST(XmlEntityTable, DecodeReversesEncode) {
  for (const CodingCase& c : kCodingCases) {
    SCOPED_TRACE(c.name);
    std::string encoded;
    DefaultEntities().AppendEncoded(c.plain, encoded);
    EXPECT_EQ(encoded, c.encoded);
    std::string decoded = c.encoded;
    DefaultEntities().DecodeInPlace(decoded);
    EXPECT_EQ(decoded, c.plain);
  }
}

TEST(XmlEntityTable, DecodeLeavesOtherReferencesAlone) {
  const struct {
    const char* name;
    std::string text;
    std::string decoded;
  } cases[] = {
      {"named, not in the table", "a&nbsp;b", "a&nbsp;b"},
      {"numeric", "&#38;&#x26;", "&#38;&#x26;"},
      {"without semicolon", "&amp &lt", "&amp &lt"},
      {"lone ampersand", "a & b", "a & b"},
      {"next to a known one", "&&amp;;", "&&;"},
  };
  // In "&&amp;;" the first ampersand starts no known reference and is kept, the following "&amp;"
  // becomes "&", and the last semicolon is plain text, which gives "&&;".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    DefaultEntities().DecodeInPlace(text);
    EXPECT_EQ(text, c.decoded);
  }
}

TEST(XmlEntityTable, AppendEncodedKeepsWhatTheBufferHeld) {
  std::string out = "<a b=\"";
  DefaultEntities().AppendEncoded("1&2", out);
  EXPECT_EQ(out, "<a b=\"1&amp;2");
}

// Both references match at the start of "&a;b". The earlier row wins although the later one is
// longer, giving "x" plus the remaining "b"; a longest match would give "y".
TEST(XmlEntityTable, DecodingTakesTheFirstMatchingRow) {
  static constexpr std::array<XmlEntity, 2> kRows{{{'x', "&a;"}, {'y', "&a;b"}}};
  const XmlEntityTable table{kRows};
  std::string text = "&a;b";
  table.DecodeInPlace(text);
  EXPECT_EQ(text, "xb");
}

}  // namespace
}  // namespace lumiframe::xml
