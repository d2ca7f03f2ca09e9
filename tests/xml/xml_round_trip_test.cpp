/*
 * Builds pseudo-random XML trees, writes each one with ToText, parses the text back and compares
 * both trees through their DescribeTree strings. The seeds 1 to 300 are run again for each of the
 * three layouts, and the trace names layout and seed so that a failing tree can be made again.
 * RandomTreeMaker draws everything from one engine, so adding, dropping or reordering a draw
 * changes the trees that follow.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "xml/xml_node.h"
#include "xml/xml_tree_text.h"

namespace lumiframe::xml {
namespace {

// Random trees within what the reader promises to give back unchanged: values are trimmed when
// read, so they neither start nor end with whitespace.
class RandomTreeMaker {
 public:
  explicit RandomTreeMaker(std::uint32_t seed) : engine_(seed) {}

  std::unique_ptr<XmlNode> Make(int levelsLeft) {
    // About one node in three gets a value. Both arguments draw from engine_ and C++ leaves their
    // order open, so a seed may give another tree under another compiler.
    auto node = XmlNode::MakeNode(Name(), Draw(0, 2) == 0 ? Value() : "");
    for (int i = Draw(0, 3); i > 0; --i) node->AddAttribute(Name(), Value());
    // Ends the recursion: Make(4) yields at most five levels, with up to three children per node.
    if (levelsLeft == 0) return node;
    for (int i = Draw(0, 3); i > 0; --i) node->AddChild(Make(levelsLeft - 1));
    return node;
  }

 private:
  int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

  char Pick(std::string_view alphabet) {
    return alphabet[Draw(0, static_cast<int>(alphabet.size()) - 1)];
  }

  std::string Name() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-:";
    std::string name;
    for (int i = Draw(1, 8); i > 0; --i) name.push_back(Pick(kAlphabet));
    return name;
  }

  std::string Value() {
    // Pieces such as "&amp;" are literal text here and must come back as those five characters,
    // not as "&".
    static constexpr std::string_view kPieces[] = {
        "a",       "Z",  "0", " ", "\t",    "\r\n", "&",      "<",     ">",        "\"",
        "'",       "\\", "=", "/", "&amp;", "&lt;", "&nbsp;", "&#38;", "\xC3\xA9", "\xE6\x97\xA5",
        "\xC2\xA0"};
    std::string value;
    // Trimming waits until the pieces are joined, since whitespace may land at either end; a value
    // of whitespace alone becomes empty.
    for (int i = Draw(0, 12); i > 0; --i) value += kPieces[Draw(0, std::size(kPieces) - 1)];
    while (!value.empty() && IsEdgeByte(value.front())) value.erase(0, 1);
    while (!value.empty() && IsEdgeByte(value.back())) value.pop_back();
    return value;
  }

  static bool IsEdgeByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  std::mt19937 engine_;
};

struct LayoutCase {
  const char* name;
  XmlWriteOptions options;
};

TEST(XmlRoundTrip, WrittenRandomTreesReadBackUnchanged) {
  const LayoutCase layouts[] = {
      {"indented", XmlWriteOptions{}},
      {"one line", XmlWriteOptions{.newline = false}},
      {"apostrophes", XmlWriteOptions{.quoteChar = '\''}},
  };
  for (const LayoutCase& layout : layouts) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE(testing::Message() << layout.name << ", seed " << seed);
      const auto tree = RandomTreeMaker(seed).Make(4);
      const std::string text = tree->ToText(layout.options);
      XmlNode read;
      XmlParseOptions options;
      // The returned position must be the end of the text, so a parse that stops early fails
      // before the trees are compared.
      ASSERT_EQ(read.Parse(text, 0, options), text.size()) << text;
      ASSERT_EQ(DescribeTree(read), DescribeTree(*tree)) << text;
    }
  }
}

}  // namespace
}  // namespace lumiframe::xml
