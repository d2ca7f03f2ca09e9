// XmlNode: building the tree and looking things up in it.
#include "xml/xml_node.h"

#include <cassert>

namespace lumiframe::xml {

XmlNode::XmlNode(std::string name, std::string value)
    : name_(std::move(name)), value_(std::move(value)) {}

std::unique_ptr<XmlNode> XmlNode::MakeNode(std::string_view name, std::string_view value) {
  return std::make_unique<XmlNode>(std::string(name), std::string(value));
}

XmlNode& XmlNode::AddChild(std::unique_ptr<XmlNode> child) {
  assert(child != nullptr && "AddChild needs a node");
  // The parent link is set first because the move on the next line leaves child null.
  child->parent_ = this;
  children_.push_back(std::move(child));
  // The vector holds pointers, so this reference stays valid when later children make it grow.
  return *children_.back();
}

// Names are not checked for duplicates: a second attribute of the same name is kept and written by
// ToText, but FindAttribute keeps returning the first.
XmlAttribute& XmlNode::AddAttribute(std::string_view name, std::string_view value) {
  attributes_.push_back(
      std::make_unique<XmlAttribute>(std::string(name), std::string(value), this));
  return *attributes_.back();
}

const XmlNode* XmlNode::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

std::vector<XmlNode*> XmlNode::Children() const {
  std::vector<XmlNode*> result;
  result.reserve(children_.size());
  for (const auto& child : children_) result.push_back(child.get());
  return result;
}

std::vector<XmlAttribute*> XmlNode::Attributes() const {
  std::vector<XmlAttribute*> result;
  result.reserve(attributes_.size());
  for (const auto& attribute : attributes_) result.push_back(attribute.get());
  return result;
}

const XmlAttribute* XmlNode::FindAttribute(std::string_view name) const {
  for (const auto& attribute : attributes_) {
    if (attribute->Name() == name) return attribute.get();
  }
  return nullptr;
}

// An absent attribute gives nullopt and an empty one gives "", so ReadNumberField takes its
// fallback only for the former.
std::optional<std::string> XmlNode::AttributeValue(std::string_view name) const {
  const XmlAttribute* attribute = FindAttribute(name);
  if (attribute == nullptr) return std::nullopt;
  return attribute->Value();
}

std::optional<std::string> XmlNode::ChildAttributeValue(std::string_view childName,
                                                        std::string_view attributeName) const {
  // Only the first match counts: if it lacks the attribute, the result is nullopt even when a
  // later sibling of that name has it.
  const XmlNode* child = FindChild(childName);
  if (child == nullptr) return std::nullopt;
  return child->AttributeValue(attributeName);
}

// parent_ also stays, which ParseContent needs: it links a child to its parent before ParseElement
// clears that child.
void XmlNode::Clear() {
  name_.clear();
  children_.clear();
  attributes_.clear();
}

}  // namespace lumiframe::xml
