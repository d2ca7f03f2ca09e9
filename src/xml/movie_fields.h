// Movie fields: the number attributes the project file and the movie description share, each
// declared once with its name, the value a reader takes when a file leaves it out, and the range
// a movie can hold, so the album, the files and the builder cannot drift apart.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "xml/xml_node.h"

namespace lumiframe::xml {

struct NumberField {
  std::string_view name;
  std::int32_t fallback;  // the value of an absent attribute
  std::int32_t min = std::numeric_limits<std::int32_t>::min();
  std::int32_t max = std::numeric_limits<std::int32_t>::max();

  constexpr std::int32_t Clamp(std::int32_t value) const { return std::clamp(value, min, max); }
};

// On the root element. A movie header holds the rate in 8.8 fixed point, so 255 is the highest
// whole rate it can say.
inline constexpr NumberField kFrameRateField{"FrameRate", 15, 0, 255};
// On the Slides element: the frame the pictures are shown in, in pixels.
inline constexpr NumberField kFrameWidthField{"Width", 320};
inline constexpr NumberField kFrameHeightField{"Height", 240};
// On the NavButton element, in pixels.
inline constexpr NumberField kNavPanelHeightField{"Height", 32};
// On a caption's Text element: the size in points, the place in pixels from the frame's corner.
inline constexpr NumberField kCaptionSizeField{"Size", 20};
inline constexpr NumberField kCaptionXField{"XPos", 5};
inline constexpr NumberField kCaptionYField{"YPos", 5};

// The attribute read as a decimal number (ReadLong), or the field's fallback when it is absent.
std::int32_t ReadNumberField(const XmlNode& node, const NumberField& field);

}  // namespace lumiframe::xml
