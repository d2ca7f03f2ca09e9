/*
 * Pins the exact text that ToText produces for small hand-built trees, so a change of a single
 * space, tab or line break fails. The cases cover the default layout first, then indentation,
 * entity encoding and the options that alter them. In the default layout an element starts with
 * its own line break, which is why the expected strings open with "\r\n" and do not end with one.
 */
#include <gtest/gtest.h>

#include <string>

#include "xml/xml_node.h"

namespace lumiframe::xml {
namespace {

// Movie, with one attribute and one empty child: the shape of every file the program writes.
std::unique_ptr<XmlNode> MovieWithSlides() {
  auto movie = XmlNode::MakeNode("Movie");
  movie->AddAttribute("Version", "1.00");
  movie->AddChild(XmlNode::MakeNode("Slides"));
  return movie;
}

TEST(XmlWrite, DefaultLayoutByteForByte) {
  EXPECT_EQ(MovieWithSlides()->ToText(XmlWriteOptions{}),
            "\r\n<Movie Version=\"1.00\" >\r\n\t<Slides/>\r\n</Movie>");
}

TEST(XmlWrite, EveryAttributeIsFollowedByASpace) {
  XmlNode node("Slide", "");
  node.AddAttribute("a", "1");
  node.AddAttribute("b", "");
  // An empty attribute value is still written, as b="", and the space after the last attribute
  // stays before "/>".
  EXPECT_EQ(node.ToText(XmlWriteOptions{}), "\r\n<Slide a=\"1\" b=\"\" />");
}

TEST(XmlWrite, ValueWithoutChildrenStaysOnTheLine) {
  EXPECT_EQ(XmlNode("Text", "Hello").ToText(XmlWriteOptions{}), "\r\n<Text>Hello</Text>");
}

TEST(XmlWrite, ValueAfterChildrenIsIndentedLikeThem) {
  XmlNode node("a", "v");
  node.AddChild(XmlNode::MakeNode("b"));
  // The value follows the child although it was set first, and it gains line breaks and a tab
  // around it that are not part of it.
  EXPECT_EQ(node.ToText(XmlWriteOptions{}), "\r\n<a>\r\n\t<b/>\r\n\tv\r\n</a>");
}

TEST(XmlWrite, IndentsOneTabPerLevelFromTheStartDepth) {
  XmlNode root("a", "");
  // AddChild returns the child now held by the tree, so b can be filled after it is attached.
  XmlNode& b = root.AddChild(XmlNode::MakeNode("b"));
  b.AddChild(XmlNode::MakeNode("c", "x"));
  b.AddChild(XmlNode::MakeNode("d"));
  EXPECT_EQ(root.ToText(XmlWriteOptions{}),
            "\r\n<a>\r\n\t<b>\r\n\t\t<c>x</c>\r\n\t\t<d/>\r\n\t</b>\r\n</a>");
  EXPECT_EQ(root.ToText(XmlWriteOptions{.depth = 1}),
            "\r\n\t<a>\r\n\t\t<b>\r\n\t\t\t<c>x</c>\r\n\t\t\t<d/>\r\n\t\t</b>\r\n\t</a>");
}

TEST(XmlWrite, EncodesValuesButNotNames) {
  XmlNode node("a&b", "<&>");
  node.AddAttribute("c<", "\"'");
  EXPECT_EQ(node.ToText(XmlWriteOptions{}), "\r\n<a&b c<=\"&quot;&apos;\" >&lt;&amp;&gt;</a&b>");
}

TEST(XmlWrite, OptionsChangeLayoutQuotesAndEncoding) {
  // Without newlines the tabs go too, but the space after the attribute remains.
  EXPECT_EQ(MovieWithSlides()->ToText(XmlWriteOptions{.newline = false}),
            "<Movie Version=\"1.00\" ><Slides/></Movie>");
  XmlNode node("a", "<");
  node.AddAttribute("b", "&");
  EXPECT_EQ(node.ToText(XmlWriteOptions{.newline = false, .quoteChar = '\''}),
            "<a b='&amp;' >&lt;</a>");
  // Either switch is enough to write values raw: encodeEntities off, or a null entity table with
  // encoding left at its default.
  EXPECT_EQ(node.ToText(XmlWriteOptions{.newline = false, .encodeEntities = false}),
            "<a b=\"&\" ><</a>");
  EXPECT_EQ(node.ToText(XmlWriteOptions{.newline = false, .entities = nullptr}),
            "<a b=\"&\" ><</a>");
}

}  // namespace
}  // namespace lumiframe::xml
