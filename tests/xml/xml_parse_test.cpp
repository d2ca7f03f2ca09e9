/*
 * Runs XmlNode::Parse on short texts and compares what comes out: the end position, the tree as
 * DescribeTree prints it, and the error fields. Parse fills the node it is called on, starting at
 * a given offset, and returns nullopt on failure. The options object carries settings in and error
 * details out, so its state lasts from one parse to the next if it is reused. Tables cover the
 * accepted and rejected texts; single tests cover the settings, offsets, partial results and
 * nesting limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "xml/xml_node.h"
#include "xml/xml_tree_text.h"

namespace lumiframe::xml {
namespace {

using namespace std::string_view_literals;

struct ParseCase {
  const char* name;
  std::string_view text;
  std::size_t end;   // position Parse returns
  const char* tree;  // DescribeTree of the result
};

// GoogleTest finds this overload through the argument's namespace and prints the case name;
// without it, it would fall back to dumping the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Positions count bytes from the start of the text, so "\r\n<a/>" ends at 6. If a space or line
// break ends the name in the end tag, the position is just after that character: "<a>x</a >" gives
// 8, where the ">" stands. The first text that is not blank becomes the value and later text is
// dropped, so "<a><b/>x<c/>y</a>" keeps "x". A backslash stays in the value, and DescribeTree
// escapes it again, so x\"y is shown as x\\\"y.
const ParseCase kParseCases[] = {
    {"EmptyElement", "<a/>", 4, "a"},
    {"EmptyElementWithAttribute", "<a b=\"1\" />", 11, "a[b=\"1\"]"},
    {"AttributeWithoutValue", "<a b c=\"1\"/>", 12, "a[b=\"\" c=\"1\"]"},
    {"UnquotedValues", "<a b=1 c=2></a>", 15, "a[b=\"1\" c=\"2\"]"},
    {"SingleQuotes", "<a b='x\"y'/>", 12, "a[b=\"x\\\"y\"]"},
    {"SpacesAroundEquals", "<a b = \"1\" c= '2'/>", 19, "a[b=\"1\" c=\"2\"]"},
    {"ValuesTrimmed", "<a b=\" \t1 2\r\n\">\n x y \n</a>", 26, "a[b=\"1 2\"]{\"x y\"}"},
    {"TextBeforeChildIsTheValue", "<a>  x  <b/>  y  </a>", 21, "a{\"x\"}(b)"},
    {"BlankBeforeChildTakesTextAfter", "<a>   <b/>text</a>", 18, "a{\"text\"}(b)"},
    {"OnlyFirstTextAfterChildren", "<a><b/>x<c/>y</a>", 17, "a{\"x\"}(b c)"},
    {"OpenAtEndAfterChild", "<a><b/>", 7, "a(b)"},
    {"EndTagWithSpace", "<a>x</a >", 8, "a{\"x\"}"},
    {"EndTagWithSpaceBeforeName", "<a>x</ a>", 9, "a{\"x\"}"},
    {"Nested", "<a><b c=\"1\"><d>t</d></b><b/></a>", 32, "a(b[c=\"1\"](d{\"t\"}) b)"},
    {"DuplicateNamesKept", "<a x=\"1\" x=\"2\"><b/><b/></a>", 27, "a[x=\"1\" x=\"2\"](b b)"},
    {"LeadingLineBreak", "\r\n<a/>", 6, "a"},
    {"LeadingText", "junk > here<a/>", 15, "a"},
    {"TrailingTextIgnored", "<a/>rest<b/>", 4, "a"},
    {"KnownReferencesDecoded", "<a b=\"&amp;&lt;&gt;\" c=\"&quot;&apos;\">&lt;x&gt;</a>", 51,
     "a[b=\"&<>\" c=\"\\\"'\"]{\"<x>\"}"},
    {"OtherReferencesKept", "<a b=\"&nbsp;&#160;&#xA0;\"/>", 27, "a[b=\"&nbsp;&#160;&#xA0;\"]"},
    {"EscapedQuoteInsideValue", "<a b=\"x\\\"y\"/>", 13, "a[b=\"x\\\\\\\"y\"]"},
    {"EscapedLessThanInsideText", "<a>x\\<y</a>", 11, "a{\"x\\\\<y\"}"},
    {"UnquotedValueEndsAtGreaterThan", "<a b=1>x</a>", 12, "a[b=\"1\"]{\"x\"}"},
    {"Utf8NamesAndValues", "<\xC3\xA4 b=\"\xE2\x82\xAC\">\xE6\x97\xA5</\xC3\xA4>", 20,
     "\xC3\xA4[b=\"\xE2\x82\xAC\"]{\"\xE6\x97\xA5\"}"},
    // NEL and NBSP are spaces in Latin-1 locales; here they are parts of UTF-8 characters.
    {"HighBytesAreNotTrimmed", "<a b=\" \xA0x\x85 \"/>", 14, "a[b=\"\xA0x\x85\"]"},
    {"NameEndsAtTab", "<a\tb=\"1\"/>", 10, "a[b=\"1\"]"},
    {"EndTagNameEndsAtLineBreak", "<a>x</a\n>", 8, "a{\"x\"}"},
    {"EmptyNamedChildDropped", "<a>< c=\"1\"/><b/></a>", 20, "a(b)"},
    {"RootEndTagAlone", "  </a>", 2, ""},
};

class XmlParse : public testing::TestWithParam<ParseCase> {};

TEST_P(XmlParse, BuildsTheTree) {
  const ParseCase& c = GetParam();
  XmlNode root;
  XmlParseOptions options;
  EXPECT_EQ(root.Parse(c.text, 0, options), c.end);
  EXPECT_EQ(DescribeTree(root), c.tree);
  EXPECT_FALSE(options.errorOccurred);
  EXPECT_EQ(options.errorCode, XmlParseError::kNone);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlParse, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  std::string_view text;
  int code;
  std::string_view message;
  std::size_t position;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// The position marks where the trouble was noticed: the start of the bad attribute ("z" at 9), the
// start of text that never ends, or just past a wrong end tag, as in "<a><b></c></a>", where
// "</c>" covers 6 to 9 and the error is at 10. The messages are compared letter for letter,
// "wel-formed" included. The last case needs the sv suffix, because a view made from a plain
// literal would stop at the NUL; the parser itself then treats the NUL as the end of the text.
const ErrorCase kErrorCases[] = {
    {"SlashWithoutGreaterThan", "<a/ >", 1, "Element must be closed.", 3},
    {"StartTagWithoutFollowingTag", "<a>", 2, "a must be closed with </a>", 3},
    {"TextRunsToTheEnd", "<a b=\"1\">text", 2, "a must be closed with </a>", 9},
    {"TextAfterChildRunsToTheEnd", "<a><b/> text", 2, "it must be closed with </a>", 7},
    {"EndTagNameNotEnded", "<a><b/></a", 2, "it must be closed with </a>", 9},
    {"EndTagMismatch", "<a><b></c></a>", 3, "'<b> ... </c>' is not wel-formed.", 10},
    {"EndTagMismatchAtRoot", "<a>x</ab >", 3, "'<a> ... </ab>' is not wel-formed.", 9},
    {"AttributeWithoutSpaceOrEquals", "<a b>", 4, "<a> attribute has error ", 3},
    {"SecondAttributeBad", "<x y=\"1\" z/>", 4, "<x> attribute has error ", 9},
    {"TextEndsAtNul", "<a>x\0</a>"sv, 2, "a must be closed with </a>", 3},
};

class XmlParseErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(XmlParseErrors, RecordsCodeTextAndPosition) {
  const ErrorCase& c = GetParam();
  XmlNode root;
  XmlParseOptions options;
  EXPECT_EQ(root.Parse(c.text, 0, options), std::nullopt);
  EXPECT_TRUE(options.errorOccurred);
  // The table holds plain numbers, so this also fixes the numeric value of the error codes and not
  // only their names.
  EXPECT_EQ(static_cast<int>(options.errorCode), c.code);
  EXPECT_EQ(options.errorText, c.message);
  EXPECT_EQ(options.errorPosition, c.position);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlParseErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Text that stops in the middle of a tag fails without setting any error field, so only the
// returned optional tells a caller for certain that parsing failed.
TEST(XmlParseFailure, SomeFailuresRecordNothing) {
  const struct {
    const char* name;
    std::string_view text;
  } cases[] = {
      {"no less-than", "just text"},           {"empty", ""},
      {"name runs to the end", "<abc"},        {"end inside attribute list", "<a b=\"1\" "},
      {"quote never closed", "<a b=\"1/>"},    {"value runs to the end", "<a b=1"},
      {"child name runs to the end", "<a><b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XmlNode root;
    XmlParseOptions options;
    EXPECT_EQ(root.Parse(c.text, 0, options), std::nullopt);
    EXPECT_FALSE(options.errorOccurred);
    EXPECT_EQ(options.errorCode, XmlParseError::kNone);
    EXPECT_EQ(options.errorPosition, std::nullopt);
  }
}

TEST(XmlParseFailure, OnlyTheFirstErrorIsKept) {
  // Both parses share these options. On its own the second text would record code 4 at position 3,
  // but the mismatch from the first stays, so a caller who wants details for each parse needs
  // fresh options.
  XmlParseOptions options;
  XmlNode first;
  ASSERT_EQ(first.Parse("<a><b></c></a>", 0, options), std::nullopt);
  XmlNode second;
  EXPECT_EQ(second.Parse("<a b>", 0, options), std::nullopt) << "still fails";
  EXPECT_EQ(options.errorCode, XmlParseError::kEndTagMismatch);
  EXPECT_EQ(options.errorText, "'<b> ... </c>' is not wel-formed.");
  EXPECT_EQ(options.errorPosition, 10u);
}

// Nodes are attached before their contents are complete, so even "d", whose end tag is wrong,
// remains in the tree. A failed parse does not restore the node to its earlier state.
TEST(XmlParseFailure, KeepsWhatWasReadBeforeTheError) {
  XmlNode root;
  XmlParseOptions options;
  ASSERT_EQ(root.Parse("<a x=\"1\"><b/><c><d></e></c></a>", 0, options), std::nullopt);
  EXPECT_EQ(DescribeTree(root), "a[x=\"1\"](b c(d))");
}

// A backslash before the closing quotation mark hides it, so a value ending in a backslash takes
// in what follows.
TEST(XmlParseQuirk, TrailingBackslashSwallowsTheClosingQuote) {
  const std::string text = "<a b=\"x\\\" c=\"1\" />";
  XmlNode read;
  XmlParseOptions options;
  // The value runs on to the next quotation mark and becomes x\" c=. What is left, 1", is then
  // read as the name of an attribute without a value, so the parse still succeeds.
  EXPECT_EQ(read.Parse(text, 0, options), text.size());
  EXPECT_EQ(DescribeTree(read), "a[b=\"x\\\\\\\" c=\" 1\"=\"\"]");
}

TEST(XmlParseWithOptions, TrimAndDecodeCanBeSwitchedOff) {
  XmlNode root;
  XmlParseOptions options{.trimValue = false, .decodeEntities = false};
  ASSERT_TRUE(root.Parse("<a b=\" &amp; \"> t </a>", 0, options));
  EXPECT_EQ(DescribeTree(root), "a[b=\" &amp; \"]{\" t \"}");
}

TEST(XmlParseWithOptions, NoTableDecodesNothing) {
  XmlNode root;
  // Decoding is still switched on here; a null table simply leaves it nothing to replace.
  XmlParseOptions options{.entities = nullptr};
  ASSERT_TRUE(root.Parse("<a b=\"&amp;\"/>", 0, options));
  EXPECT_EQ(root.AttributeValue("b"), "&amp;");
}

TEST(XmlParseWithOptions, EscapeCharIsDroppedUnlessEscaped) {
  XmlNode root;
  // In "x^^y^z^" the pair "^^" gives one "^", the "^" before "z" is dropped, and so is the one at
  // the end. Unlike the default backslash, that last "^" does not hide the closing quotation mark.
  XmlParseOptions options{.escapeChar = '^'};
  ASSERT_TRUE(root.Parse("<a b=\"x^^y^z^\"/>", 0, options));
  EXPECT_EQ(root.AttributeValue("b"), "x^yz");
}

TEST(XmlParsePosition, StartsAtTheGivenOffsetAndKeepsAnExistingValue) {
  const std::string_view text = "<a/><b>new</b>";
  XmlNode node;
  node.SetValue("old");
  XmlParseOptions options;
  // Parsing starts at the "<" of "<b>", and the result counts from the start of the whole text: 4
  // plus the 10 characters of the element. Text is not stored over a value the node already has,
  // so parsing into a used node keeps the old one.
  EXPECT_EQ(node.Parse(text, 4, options), 14u);
  EXPECT_EQ(DescribeTree(node), "b{\"old\"}");
}

TEST(XmlParsePosition, ChildrenKnowTheirParent) {
  XmlNode root;
  XmlParseOptions options;
  ASSERT_TRUE(root.Parse("<a b=\"1\"><c/></a>", 0, options));
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(root.FindChild("c")->Parent(), &root);
  EXPECT_EQ(root.FindAttribute("b")->Parent(), &root);
}

std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<a>";
  for (int i = 0; i < levels; ++i) text += "</a>";
  return text;
}

TEST(XmlParseDepth, AcceptsTheDeepestAllowedNesting) {
  const std::string text = Nested(XmlNode::kMaxParseDepth);
  XmlNode root;
  XmlParseOptions options;
  EXPECT_EQ(root.Parse(text, 0, options), text.size());
  const XmlNode* node = &root;
  // The root is itself the outermost "a", so counting starts at 1 and each child found adds one.
  int levels = 1;
  while ((node = node->FindChild("a")) != nullptr) ++levels;
  EXPECT_EQ(levels, XmlNode::kMaxParseDepth);
  // Written back on one line, the innermost element becomes an empty-element tag.
  const std::string innermost = "<a></a>";
  std::string expected = text;
  expected.replace(text.find(innermost), innermost.size(), "<a/>");
  // A plain comparison keeps a failure from printing both strings, which run to seven characters
  // per level.
  EXPECT_TRUE(root.ToText(XmlWriteOptions{.newline = false}) == expected);
}

TEST(XmlParseDepth, RejectsDeeperNestingWithAnError) {
  for (int levels : {XmlNode::kMaxParseDepth + 1, 100000}) {
    SCOPED_TRACE(levels);
    const std::string text = Nested(levels);
    XmlNode root;
    XmlParseOptions options;
    EXPECT_EQ(root.Parse(text, 0, options), std::nullopt);
    EXPECT_EQ(options.errorCode, XmlParseError::kNestedTooDeep);
    EXPECT_EQ(options.errorText, "Elements are nested more than 1000 deep.");
    // Each "<a>" takes three characters, so this is the "<" of the first element beyond the limit.
    // The position is the same for 100000 levels, which shows that parsing stops there however
    // much text follows.
    EXPECT_EQ(options.errorPosition, 3u * XmlNode::kMaxParseDepth);
  }
}

}  // namespace
}  // namespace lumiframe::xml
