// XmlEntityTable: the characters that XML text spells as references, and their conversions.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace lumiframe::xml {

// One character and the reference text that stands for it, such as '&' and "&amp;".
struct XmlEntity {
  char character;
  std::string_view reference;
};

class XmlEntityTable {
 public:
  // Encoding reserves this much room for every character it replaces, so a reference may not
  // be longer.
  static constexpr std::size_t kMaxReferenceLength = 10;

  // The rows must outlive the table. Row order matters: decoding takes the first row that
  // matches.
  explicit constexpr XmlEntityTable(std::span<const XmlEntity> rows) : rows_(rows) {
    for ([[maybe_unused]] const XmlEntity& row : rows) {
      assert(!row.reference.empty() && row.reference.size() <= kMaxReferenceLength &&
             "a reference is never empty and fits the encoder's reservation");
    }
  }

  std::span<const XmlEntity> Rows() const { return rows_; }

  // Replaces every reference in the table by its character, left to right, taking the first row
  // that matches at each position; other references stay as they are. Never grows the text.
  void DecodeInPlace(std::string& text) const;

  // Appends text to out with every character that has a row replaced by its reference, growing
  // out at most once.
  void AppendEncoded(std::string_view text, std::string& out) const;

 private:
  const XmlEntity* RowForCharacter(char character) const;
  const XmlEntity* RowStartingAt(std::string_view text) const;

  std::span<const XmlEntity> rows_;
};

// The table every XML text of the program uses: ampersand, quotation mark, apostrophe,
// less-than and greater-than, in that order.
const XmlEntityTable& DefaultEntities();

}  // namespace lumiframe::xml
