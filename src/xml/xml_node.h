// XmlNode: one XML element with its attributes, its one text value and its child elements.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_attribute.h"
#include "xml/xml_parse_options.h"
#include "xml/xml_write_options.h"

namespace lumiframe::xml {

// A node owns its children and attributes. Names need not be unique; every lookup returns the
// first match in document (or insertion) order, comparing names exactly. An empty name marks a
// node that stands for no element.
class XmlNode {
 public:
  // Parse descends into at most this many element levels, so hostile input cannot exhaust the
  // stack; the files the program writes are a few levels deep.
  static constexpr int kMaxParseDepth = 1000;

  XmlNode() = default;
  XmlNode(std::string name, std::string value);
  // Children point at their parent, so a node stays where it was made.
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;

  static std::unique_ptr<XmlNode> MakeNode(std::string_view name = {}, std::string_view value = {});

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Value() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  // The node this one was appended to; null for a root or a detached node.
  XmlNode* Parent() const { return parent_; }

  // Appends child as the last child and returns it.
  XmlNode& AddChild(std::unique_ptr<XmlNode> child);
  // Appends a new attribute as the last one and returns it.
  XmlAttribute& AddAttribute(std::string_view name, std::string_view value);

  const XmlNode* FindChild(std::string_view name) const;
  // The children in order; they stay owned by this node.
  std::vector<XmlNode*> Children() const;
  std::vector<XmlAttribute*> Attributes() const;
  const XmlAttribute* FindAttribute(std::string_view name) const;
  std::optional<std::string> AttributeValue(std::string_view name) const;
  // The value of attribute attributeName of the first child named childName.
  std::optional<std::string> ChildAttributeValue(std::string_view childName,
                                                 std::string_view attributeName) const;

  // Reads the element that starts at the first "<" at or after position in text, replacing this
  // node's name, attributes and children; a value the node already holds is kept and the
  // element's text is then skipped. A NUL byte ends the text. Returns the position just after the
  // element, or the position of a "</" met first (the node's name then stays empty), or nullopt
  // when the text is malformed; the first error a parse records goes into options. On failure the
  // node keeps what was read so far.
  std::optional<std::size_t> Parse(std::string_view text, std::size_t position,
                                   XmlParseOptions& options);

  // The element and its subtree as text, indented from options.depth. Recurses once a level;
  // trees that Parse builds are at most kMaxParseDepth deep.
  std::string ToText(const XmlWriteOptions& options) const;

  // Empties the name and destroys all children and attributes; the value stays.
  void Clear();

 private:
  class Parser;

  void AppendText(std::string& out, const XmlWriteOptions& options, int depth) const;

  std::string name_;
  std::string value_;
  XmlNode* parent_ = nullptr;
  std::vector<std::unique_ptr<XmlNode>> children_;
  std::vector<std::unique_ptr<XmlAttribute>> attributes_;
};

}  // namespace lumiframe::xml
