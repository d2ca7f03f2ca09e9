// XmlWriteOptions: how XmlNode::ToText lays out and escapes the text it writes.
#pragma once

#include "xml/xml_entity_table.h"

namespace lumiframe::xml {

struct XmlWriteOptions {
  bool newline = true;                                  // each element on its own indented line
  bool encodeEntities = true;                           // replace special characters in values
  char quoteChar = '"';                                 // around attribute values
  const XmlEntityTable* entities = &DefaultEntities();  // table for encoding; null encodes nothing
  int depth = 0;                                        // tabs before the outermost element
};

}  // namespace lumiframe::xml
