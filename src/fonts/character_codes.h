// CharacterCodes: the 16-bit character codes an FDB code table holds for a UTF-8 text.
#pragma once

#include <string_view>
#include <vector>

namespace lumiframe::fonts {

// Stands for every character beyond the 16-bit range of the code table.
inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

// The text's characters in order. Bytes that are not valid UTF-8 are read as Latin-1 characters,
// and characters beyond U+FFFF become U+FFFD, so the font's replacement glyph draws them.
std::vector<char16_t> CharacterCodes(std::string_view utf8Text);

}  // namespace lumiframe::fonts
