// Fuzz target: the FDB font loader, and the text and font tags made from what it accepts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "swf/definition_tags.h"
#include "swf/font.h"
#include "swf/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumiframe::swf;
  auto parsed = ParseFdb({data, size});
  if (!parsed) return 0;
  auto font = std::make_shared<const Font>(std::move(parsed).Value());
  // Every character the font claims to have, as UTF-8 text.
  std::u32string characters(font->codes.begin(), font->codes.end());
  std::string utf8;
  for (char32_t c : characters) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  Text text;
  text.SetFont(font);
  text.SetHeight(37);
  text.AddUtf8String(utf8);
  EncodeDefineText2(2, text, [](const Font&) -> std::uint16_t { return 1; });
  EncodeDefineFont2(1, *font);
  return 0;
}
