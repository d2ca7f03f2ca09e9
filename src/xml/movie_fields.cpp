// Reading a declared number field.
#include "xml/movie_fields.h"

#include "xml/decimal_number.h"

namespace lumiframe::xml {

std::int32_t ReadNumberField(const XmlNode& node, const NumberField& field) {
  const std::optional<std::string> value = node.AttributeValue(field.name);
  return value ? ReadLong(*value) : field.fallback;
}

}  // namespace lumiframe::xml
