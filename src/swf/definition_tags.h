// Bodies of the definition tags built in memory: DefineText2, DefineButton2 and DefineFont2.
// (DefineShape3 has its own file; bitmaps and sounds are streamed by the movie writer.)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/result.h"
#include "swf/button.h"
#include "swf/font.h"
#include "swf/text.h"

namespace lumiframe::swf {

// Ids assigned to what a definition uses; nullopt for one that was left out.
using FontIdLookup = std::function<std::uint16_t(const Font&)>;
using CharacterIdLookup = std::function<std::optional<std::uint16_t>(const Character&)>;

std::vector<std::uint8_t> EncodeDefineFont2(std::uint16_t id, const Font& font);

// Runs start at their x on the baseline y = 0; a run is split into records of 255 glyphs at most.
std::vector<std::uint8_t> EncodeDefineText2(std::uint16_t id, const Text& text,
                                            const FontIdLookup& fontId);

// Records whose character was left out are dropped; the conditions' actions follow them. Fails
// when the records or one condition's actions pass the 16-bit offsets.
base::Result<std::vector<std::uint8_t>> EncodeDefineButton2(std::uint16_t id, const Button& button,
                                                            const CharacterIdLookup& characterId);

}  // namespace lumiframe::swf
