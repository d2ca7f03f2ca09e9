// Fuzz target: the FDB font loader, and the text and font tags made from what it accepts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "swf/definition_tags.h"
#include "swf/font.h"
#include "swf/text.h"
#include "swf/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumiframe::swf;
  auto parsed = ParseFdb({data, size});
  if (!parsed) return 0;
  auto font = std::make_shared<const Font>(std::move(parsed).Value());
  // Every character the font claims to have, as UTF-8 text.
  const std::u32string characters(font->codes.begin(), font->codes.end());
  Text text;
  text.SetFont(font);
  text.SetHeight(37);
  text.AddUtf8String(EncodeUtf8(characters));
  EncodeDefineText2(2, text, [](const Font&) -> std::uint16_t { return 1; });
  EncodeDefineFont2(1, *font);
  return 0;
}
