// Description reading: attribute values of a movie description with the builder's defaults.
#include "builder/description_reading.h"

#include "xml/description_names.h"
#include "xml/movie_fields.h"

namespace lumiframe::builder {

// Callers cannot tell an absent attribute from an empty one.
std::string TextAttribute(const xml::XmlNode& node, std::string_view name) {
  return node.AttributeValue(name).value_or(std::string{});
}

std::int32_t NumberAttribute(const xml::XmlNode& node, std::string_view name,
                             std::int32_t fallback) {
  return xml::ReadNumberField(node, {name, fallback});
}

bool FlagAttribute(const xml::XmlNode& node, std::string_view name) {
  // An absent attribute is an empty optional, which equals no text, so the flag is off.
  return node.AttributeValue(name) == xml::kTrue;
}

std::optional<vocabulary::Colour> ReadHashColour(std::string_view text) {
  // The length is tested first, so front() never meets an empty text. "#FFF" has four characters
  // and gives nothing.
  if (text.size() != 7 || text.front() != '#') return std::nullopt;
  return vocabulary::ColourFromText(text);
}

}  // namespace lumiframe::builder
