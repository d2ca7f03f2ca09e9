// XmlAttribute: one name and value pair of an XML element.
#pragma once

#include <string>
#include <utility>

namespace lumiframe::xml {

class XmlNode;

class XmlAttribute {
 public:
  XmlAttribute(std::string name, std::string value, XmlNode* parent)
      : name_(std::move(name)), value_(std::move(value)), parent_(parent) {}

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  // The element that owns this attribute.
  XmlNode* Parent() const { return parent_; }

 private:
  std::string name_;
  std::string value_;
  XmlNode* parent_;
};

}  // namespace lumiframe::xml
