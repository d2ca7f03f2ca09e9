// Description reading: attribute values of a movie description with the builder's defaults.
#include "builder/description_reading.h"

#include "doc/decimal_number.h"

namespace lumiframe::builder {

std::string TextAttribute(const doc::XmlNode& node, std::string_view name) {
  return node.AttributeValue(name).value_or(std::string{});
}

std::int32_t NumberAttribute(const doc::XmlNode& node, std::string_view name,
                             std::int32_t fallback) {
  const auto value = node.AttributeValue(name);
  return value ? doc::ReadLong(*value) : fallback;
}

bool FlagAttribute(const doc::XmlNode& node, std::string_view name) {
  return node.AttributeValue(name) == "True";
}

std::optional<doc::Colour> ReadHashColour(std::string_view text) {
  if (text.size() != 7 || text.front() != '#') return std::nullopt;
  return doc::ColourFromText(text);
}

}  // namespace lumiframe::builder
