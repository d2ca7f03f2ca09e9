/*
 * Builds small trees by hand and checks how nodes link, look up and clear their children and
 * attributes. A node takes over each child added to it, sets itself as the parent and returns a
 * reference for further changes. DescribeTree turns a whole tree into one line, the name followed
 * by attributes in square brackets, the value in braces and children in parentheses, so one
 * comparison covers structure and order.
 */
#include "xml/xml_node.h"

#include <gtest/gtest.h>

#include "xml/xml_tree_text.h"

namespace lumiframe::xml {
namespace {

TEST(XmlNodeBuild, MakeNodeIsDetachedAndEmpty) {
  const auto node = XmlNode::MakeNode();
  EXPECT_EQ(node->Name(), "");
  EXPECT_EQ(node->Value(), "");
  EXPECT_EQ(node->Parent(), nullptr);
  EXPECT_TRUE(node->Children().empty());
  EXPECT_TRUE(node->Attributes().empty());
  EXPECT_EQ(XmlNode::MakeNode("Slide", "text")->Value(), "text");
}

TEST(XmlNodeBuild, AddChildAppendsTheSameNodeAndSetsItsParent) {
  XmlNode root("Movie", "");
  auto first = XmlNode::MakeNode("Slide");
  // The address is noted before the move, because the unique owner is empty afterwards; comparing
  // it shows that the node was attached itself and not copied.
  XmlNode* made = first.get();
  XmlNode& added = root.AddChild(std::move(first));
  root.AddChild(XmlNode::MakeNode("Sound"));
  EXPECT_EQ(&added, made);
  EXPECT_EQ(added.Parent(), &root);
  EXPECT_EQ(DescribeTree(root), "Movie(Slide Sound)");
}

TEST(XmlNodeBuild, AddAttributeAppendsInOrderWithItsParent) {
  XmlNode node("Slide", "");
  XmlAttribute& duration = node.AddAttribute("Duration", "300");
  node.AddAttribute("Picture", "a.jpg");
  EXPECT_EQ(duration.Parent(), &node);
  EXPECT_EQ(DescribeTree(node), "Slide[Duration=\"300\" Picture=\"a.jpg\"]");
}

class XmlNodeLookup : public testing::Test {
 protected:
  // The repeats are deliberate: two "Id" attributes on one node, two "Slide" children and a
  // "slide" in lower case let the lookups show that the first match wins and that case counts.
  void SetUp() override {
    root_.SetName("Movie");
    XmlNode& first = root_.AddChild(XmlNode::MakeNode("Slide"));
    first.AddAttribute("Id", "1");
    first.AddAttribute("Id", "one");
    first.AddAttribute("Empty", "");
    root_.AddChild(XmlNode::MakeNode("Slide")).AddAttribute("Id", "2");
    root_.AddChild(XmlNode::MakeNode("slide")).AddAttribute("Id", "lower");
  }
  XmlNode root_;
};

TEST_F(XmlNodeLookup, FindChildReturnsTheFirstExactMatch) {
  const XmlNode* slide = root_.FindChild("Slide");
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->AttributeValue("Id"), "1");
  EXPECT_EQ(root_.FindChild("slide")->AttributeValue("Id"), "lower");
  EXPECT_EQ(root_.FindChild("SLIDE"), nullptr);
  EXPECT_EQ(root_.FindChild("Slid"), nullptr);
}

// An attribute that is present but empty gives an empty string and a missing one gives nullopt, so
// callers must test the optional before reading the text as a value.
TEST_F(XmlNodeLookup, AttributeValueTellsAbsentFromEmpty) {
  const XmlNode& slide = *root_.FindChild("Slide");
  EXPECT_EQ(slide.AttributeValue("Id"), "1") << "first of two with one name";
  EXPECT_EQ(slide.AttributeValue("Empty"), "");
  EXPECT_EQ(slide.AttributeValue("Missing"), std::nullopt);
  EXPECT_EQ(slide.AttributeValue("id"), std::nullopt);
  EXPECT_EQ(slide.FindAttribute("Id"), slide.Attributes()[0]);
}

TEST_F(XmlNodeLookup, ChildAttributeValueNeedsBothChildAndAttribute) {
  EXPECT_EQ(root_.ChildAttributeValue("Slide", "Id"), "1");
  EXPECT_EQ(root_.ChildAttributeValue("Slide", "Empty"), "");
  EXPECT_EQ(root_.ChildAttributeValue("Slide", "Missing"), std::nullopt);
  EXPECT_EQ(root_.ChildAttributeValue("Sound", "Id"), std::nullopt);
}

TEST_F(XmlNodeLookup, ChildrenListsInOrderWithoutTakingThem) {
  const auto children = root_.Children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0], root_.FindChild("Slide"));
  EXPECT_EQ(children[2]->Name(), "slide");
  EXPECT_EQ(root_.Children().size(), 3u);
}

// The name, the three children and the attribute go, but the value has to be reset separately by a
// caller who wants a blank node.
TEST_F(XmlNodeLookup, ClearEmptiesNameChildrenAndAttributesButKeepsTheValue) {
  root_.AddAttribute("Version", "1.00");
  root_.SetValue("text");
  root_.Clear();
  EXPECT_EQ(DescribeTree(root_), "{\"text\"}");
}

}  // namespace
}  // namespace lumiframe::xml
