// Description reading: attribute values of a movie description with the builder's defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vocabulary/colour.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

// The attribute's text; an absent attribute reads as empty.
std::string TextAttribute(const xml::XmlNode& node, std::string_view name);
// The attribute read as a decimal number (xml::ReadLong), or fallback when it is absent.
std::int32_t NumberAttribute(const xml::XmlNode& node, std::string_view name,
                             std::int32_t fallback);
// Flags are on only when spelt exactly "True".
bool FlagAttribute(const xml::XmlNode& node, std::string_view name);
// A colour written as "#RRGGBB": exactly seven characters starting with "#", or nothing.
std::optional<vocabulary::Colour> ReadHashColour(std::string_view text);

}  // namespace lumiframe::builder
