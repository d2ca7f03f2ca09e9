// FdbFontConverter: writes an FDB font file (an SWF DefineFont2 body) for the characters of texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "fonts/font_face.h"

namespace lumiframe::fonts {

// Collects the distinct characters of the caption texts set in one font, then encodes each
// one's outline, advance and the kerning between them, in the 1024-unit em the SWF font uses.
// The file carries the requested name and styles, whichever face the engine substituted.
class FdbFontConverter {
 public:
  // face must outlive the converter.
  FdbFontConverter(const FontFace& face, FontRequest request);

  // Adds the text's characters; may be called any number of times.
  void AddText(std::string_view utf8Text);

  // The distinct character codes so far, ascending, as the code table holds them.
  const std::vector<char16_t>& Codes() const { return codes_; }

  // The whole file: the "fdb " signature and the DefineFont2 body without its font id.
  std::vector<std::uint8_t> FdbBytes() const;

  // Writes FdbBytes() to path, replacing any file there.
  base::Status WriteFdb(const std::filesystem::path& path) const;

 private:
  const FontFace& face_;
  FontRequest request_;
  std::vector<char16_t> codes_;
};

}  // namespace lumiframe::fonts
