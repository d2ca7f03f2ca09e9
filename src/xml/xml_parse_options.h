// XmlParseOptions: how XmlNode::Parse reads values, and the first error a parse met.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "xml/xml_entity_table.h"

namespace lumiframe::xml {

enum class XmlParseError {
  kNone = 0,
  kEmptyElementNotClosed = 1,  // "/" after the attributes is not followed by ">"
  kElementNotClosed = 2,       // no "<" where text or an end tag must follow
  kEndTagMismatch = 3,         // the end tag names another element
  kBadAttribute = 4,           // an attribute name is followed by neither a space nor "="
  kNestedTooDeep = 5,          // more element levels than the parser descends into
};

// Every parse gets its own options object, since it carries that parse's first error.
struct XmlParseOptions {
  bool trimValue = true;                                // strip whitespace from both ends of values
  bool decodeEntities = true;                           // replace references in values
  const XmlEntityTable* entities = &DefaultEntities();  // table for decoding; null decodes nothing
  char escapeChar = 0;  // when non-zero, unescaped occurrences are removed from values

  // The first error only: later errors leave these alone, though their parse still fails.
  bool errorOccurred = false;
  std::optional<std::size_t> errorPosition{};  // offset into the parsed text
  XmlParseError errorCode = XmlParseError::kNone;
  std::string errorText{};
};

}  // namespace lumiframe::xml
