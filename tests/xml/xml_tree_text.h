// DescribeTree: a one-line, unambiguous picture of an XML tree for test expectations.
#pragma once

#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace lumiframe::xml {

// Values are quoted with backslash escapes so that odd bytes cannot blur two trees into one.
inline std::string QuoteForTest(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// name[attr="value" ...]{"value"}(child child ...); empty parts are left out.
inline std::string DescribeTree(const XmlNode& node) {
  std::string out = node.Name();
  const auto attributes = node.Attributes();
  if (!attributes.empty()) {
    out.push_back('[');
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      if (i > 0) out.push_back(' ');
      out += attributes[i]->Name() + "=" + QuoteForTest(attributes[i]->Value());
    }
    out.push_back(']');
  }
  if (!node.Value().empty()) out += "{" + QuoteForTest(node.Value()) + "}";
  const auto children = node.Children();
  if (!children.empty()) {
    out.push_back('(');
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i > 0) out.push_back(' ');
      out += DescribeTree(*children[i]);
    }
    out.push_back(')');
  }
  return out;
}

}  // namespace lumiframe::xml
