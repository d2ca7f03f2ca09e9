// fuzz_xml: reads any text as XML; what the writer makes of a tree that was read must read back
// to the same tree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace {

using lumiframe::xml::XmlNode;
using lumiframe::xml::XmlParseOptions;
using lumiframe::xml::XmlWriteOptions;

constexpr int kMaxIndentedDepth = 64;

bool SameTree(const XmlNode& a, const XmlNode& b) {
  if (a.Name() != b.Name() || a.Value() != b.Value()) return false;
  const auto attributesA = a.Attributes();
  const auto attributesB = b.Attributes();
  if (attributesA.size() != attributesB.size()) return false;
  for (std::size_t i = 0; i < attributesA.size(); ++i) {
    if (attributesA[i]->Name() != attributesB[i]->Name()) return false;
    if (attributesA[i]->Value() != attributesB[i]->Value()) return false;
  }
  const auto childrenA = a.Children();
  const auto childrenB = b.Children();
  if (childrenA.size() != childrenB.size()) return false;
  for (std::size_t i = 0; i < childrenA.size(); ++i) {
    if (!SameTree(*childrenA[i], *childrenB[i])) return false;
  }
  return true;
}

// A value ending in a backslash hides the quotation mark or tag written after it, by design.
bool HasValueEndingInBackslash(const XmlNode& node) {
  if (node.Value().ends_with('\\')) return true;
  for (const auto* attribute : node.Attributes()) {
    if (attribute->Value().ends_with('\\')) return true;
  }
  for (const XmlNode* child : node.Children()) {
    if (HasValueEndingInBackslash(*child)) return true;
  }
  return false;
}

int Depth(const XmlNode& node) {
  int deepest = 0;
  for (const XmlNode* child : node.Children()) deepest = std::max(deepest, Depth(*child));
  return deepest + 1;
}

void CheckReadsBack(const XmlNode& tree, const XmlWriteOptions& layout) {
  const std::string text = tree.ToText(layout);
  XmlNode again;
  XmlParseOptions options;
  const auto end = again.Parse(text, 0, options);
  if (!end || *end > text.size() || !SameTree(tree, again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Settings the program never uses still must not crash.
  XmlNode raw;
  XmlParseOptions rawOptions{.trimValue = false, .decodeEntities = false, .escapeChar = '\\'};
  if (raw.Parse(text, 0, rawOptions)) raw.ToText(XmlWriteOptions{.encodeEntities = false});

  XmlNode tree;
  XmlParseOptions options;
  const auto end = tree.Parse(text, 0, options);
  if (!end) return 0;
  if (*end > size) std::abort();
  if (HasValueEndingInBackslash(tree)) return 0;
  CheckReadsBack(tree, XmlWriteOptions{.newline = false, .quoteChar = '\''});
  // Indentation grows with the square of the depth; deep trees are checked on one line only.
  if (Depth(tree) <= kMaxIndentedDepth) CheckReadsBack(tree, XmlWriteOptions{});
  return 0;
}
