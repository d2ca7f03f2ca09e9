// CharacterCodes: the 16-bit character codes an FDB code table holds for a UTF-8 text.
#include "fonts/character_codes.h"

#include <cstdint>
#include <optional>

namespace lumiframe::fonts {
namespace {

struct Decoded {
  char32_t character;
  std::size_t length;
};

struct SequenceForm {
  std::size_t length;
  char32_t leadBits;
  char32_t minimum;  // smaller values are overlong forms
};

std::optional<SequenceForm> FormOf(std::uint8_t lead) {
  if ((lead & 0xE0) == 0xC0) return SequenceForm{2, lead & 0x1Fu, 0x80};
  if ((lead & 0xF0) == 0xE0) return SequenceForm{3, lead & 0x0Fu, 0x800};
  if ((lead & 0xF8) == 0xF0) return SequenceForm{4, lead & 0x07u, 0x10000};
  return std::nullopt;
}

// One well-formed sequence at the start of text: no overlong forms, no surrogates.
std::optional<Decoded> DecodeOne(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  if (byte(0) < 0x80) return Decoded{byte(0), 1};
  const auto form = FormOf(byte(0));
  if (!form || text.size() < form->length) return std::nullopt;
  char32_t value = form->leadBits;
  for (std::size_t i = 1; i < form->length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < form->minimum || value > 0x10FFFF || surrogate) return std::nullopt;
  return Decoded{value, form->length};
}

}  // namespace

std::vector<char16_t> CharacterCodes(std::string_view utf8Text) {
  std::vector<char16_t> codes;
  while (!utf8Text.empty()) {
    const Decoded one =
        DecodeOne(utf8Text).value_or(Decoded{static_cast<std::uint8_t>(utf8Text[0]), 1});
    codes.push_back(one.character > 0xFFFF ? kReplacementCharacter
                                           : static_cast<char16_t>(one.character));
    utf8Text.remove_prefix(one.length);
  }
  return codes;
}

}  // namespace lumiframe::fonts
