// Description reading: attribute values of a movie description with the builder's defaults.
#include "builder/description_reading.h"

#include "xml/decimal_number.h"

namespace lumiframe::builder {

std::string TextAttribute(const xml::XmlNode& node, std::string_view name) {
  return node.AttributeValue(name).value_or(std::string{});
}

std::int32_t NumberAttribute(const xml::XmlNode& node, std::string_view name,
                             std::int32_t fallback) {
  const auto value = node.AttributeValue(name);
  return value ? xml::ReadLong(*value) : fallback;
}

bool FlagAttribute(const xml::XmlNode& node, std::string_view name) {
  return node.AttributeValue(name) == "True";
}

std::optional<xml::Colour> ReadHashColour(std::string_view text) {
  if (text.size() != 7 || text.front() != '#') return std::nullopt;
  return xml::ColourFromText(text);
}

}  // namespace lumiframe::builder
