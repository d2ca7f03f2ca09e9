// XmlNode::ToText: the element and its subtree as indented text.
#include <algorithm>

#include "xml/xml_node.h"

namespace lumiframe::xml {
namespace {

void AppendLineBreak(std::string& out, int depth) {
  out.append("\r\n");
  out.append(static_cast<std::size_t>(std::max(depth, 0)), '\t');
}

// A backslash right before the closing quotation mark or the end tag's `<` would escape it when
// read back; a space after it keeps the delimiter and is trimmed away again by the reader.
void AppendValue(std::string& out, std::string_view value, const XmlWriteOptions& options) {
  if (!options.encodeEntities || options.entities == nullptr) {
    out.append(value);
  } else {
    options.entities->AppendEncoded(value, out);
  }
  if (value.ends_with('\\')) out.push_back(' ');
}

}  // namespace

std::string XmlNode::ToText(const XmlWriteOptions& options) const {
  std::string out;
  AppendText(out, options, options.depth);
  return out;
}

// Every attribute is followed by a space, the last one too; readers of these files expect it.
void XmlNode::AppendText(std::string& out, const XmlWriteOptions& options, int depth) const {
  if (options.newline) AppendLineBreak(out, depth);
  out.push_back('<');
  out.append(name_);
  if (!attributes_.empty()) out.push_back(' ');
  for (const auto& attribute : attributes_) {
    out.append(attribute->Name());
    out.push_back('=');
    out.push_back(options.quoteChar);
    AppendValue(out, attribute->Value(), options);
    out.push_back(options.quoteChar);
    out.push_back(' ');
  }
  if (children_.empty() && value_.empty()) {
    out.append("/>");
    return;
  }
  out.push_back('>');
  const bool indentChildren = options.newline && !children_.empty();
  const int childDepth = indentChildren ? depth + 1 : depth;
  for (const auto& child : children_) child->AppendText(out, options, childDepth);
  if (!value_.empty()) {
    if (indentChildren) AppendLineBreak(out, childDepth);
    AppendValue(out, value_, options);
  }
  if (indentChildren) AppendLineBreak(out, depth);
  out.append("</");
  out.append(name_);
  out.push_back('>');
}

}  // namespace lumiframe::xml
