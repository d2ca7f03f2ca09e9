// DecodeUtf8 and EncodeUtf8: characters from and to UTF-8; invalid bytes count as Latin-1.
#include "swf/utf8.h"

#include <cstdint>
#include <optional>

namespace lumiframe::swf {
namespace {

// Converts between UTF-8 bytes and char32_t strings, substituting for bad input instead of
// reporting it. DecodeUtf8 asks DecodeOne for the sequence at the front of the text; if that is
// refused, it takes a single byte as a character and retries at the next. EncodeUtf8 writes U+FFFD
// for surrogates and values past U+10FFFF. A byte taken as Latin-1 is encoded back as two bytes,
// so invalid input does not survive a round trip.
struct Decoded {
  char32_t character;
  std::size_t length;
};

// One well-formed sequence at the start of text (no overlong forms, no surrogates).
std::optional<Decoded> DecodeOne(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  // Reads the first byte unchecked, so text must not be empty; the loop in DecodeUtf8 ensures
  // that.
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // The minimum rejects overlong forms: C0 80 yields 0, below the 0x80 that two bytes must reach.
  if (value < minimum || value > 0x10FFFF || surrogate) return std::nullopt;
  return Decoded{value, length};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  while (!text.empty()) {
    const auto decoded = DecodeOne(text);
    // E2 41 gives U+00E2 and then 'A', as only the lead byte is consumed.
    const Decoded one = decoded.value_or(Decoded{static_cast<std::uint8_t>(text[0]), 1});
    result.push_back(one.character);
    text.remove_prefix(one.length);
  }
  return result;
}

std::string EncodeUtf8(std::u32string_view characters) {
  std::string out;
  auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  for (char32_t c : characters) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace lumiframe::swf
