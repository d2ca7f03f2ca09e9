// XmlEntityTable: decoding and encoding of the references a table lists.
#include "xml/xml_entity_table.h"

#include <algorithm>
#include <array>

namespace lumiframe::xml {
namespace {

constexpr std::array<XmlEntity, 5> kDefaultRows{{
    {'&', "&amp;"},
    {'"', "&quot;"},
    {'\'', "&apos;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
}};

constexpr XmlEntityTable kDefaultTable{kDefaultRows};

}  // namespace

const XmlEntityTable& DefaultEntities() { return kDefaultTable; }

const XmlEntity* XmlEntityTable::RowForCharacter(char character) const {
  for (const XmlEntity& row : rows_) {
    if (row.character == character) return &row;
  }
  return nullptr;
}

const XmlEntity* XmlEntityTable::RowStartingAt(std::string_view text) const {
  for (const XmlEntity& row : rows_) {
    if (text.starts_with(row.reference)) return &row;
  }
  return nullptr;
}

void XmlEntityTable::DecodeInPlace(std::string& text) const {
  // A reference is never shorter than its one character, so the write position never passes
  // the read position.
  std::size_t write = 0;
  std::size_t read = 0;
  while (read < text.size()) {
    const XmlEntity* row = RowStartingAt(std::string_view(text).substr(read));
    if (row == nullptr) {
      text[write++] = text[read++];
      continue;
    }
    text[write++] = row->character;
    read += row->reference.size();
  }
  text.resize(write);
}

void XmlEntityTable::AppendEncoded(std::string_view text, std::string& out) const {
  std::size_t replaced = 0;
  for (char c : text) {
    if (RowForCharacter(c) != nullptr) ++replaced;
  }
  // One reservation for the whole value; doubling keeps a buffer shared by many values linear.
  const std::size_t needed = out.size() + text.size() + replaced * kMaxReferenceLength;
  if (needed > out.capacity()) out.reserve(std::max(needed, 2 * out.capacity()));
  for (char c : text) {
    const XmlEntity* row = RowForCharacter(c);
    if (row == nullptr) {
      out.push_back(c);
      continue;
    }
    out.append(row->reference);
  }
}

}  // namespace lumiframe::xml
