// Movie fields: the number attributes the project file and the movie description share, each
// declared once with its name, the value a reader takes when a file leaves it out, and the range
// a movie can hold, so the album, the files and the builder cannot drift apart.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "xml/description_names.h"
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
inline constexpr NumberField kFrameRateField{attribute::kFrameRate, 15, 0, 255};
// On the Slides element: the frame the pictures are shown in, in pixels.
inline constexpr NumberField kFrameWidthField{attribute::kWidth, 320};
inline constexpr NumberField kFrameHeightField{attribute::kHeight, 240};
// On the NavButton element, in pixels.
inline constexpr NumberField kNavPanelHeightField{attribute::kHeight, 32};
// On a caption's Text element: the size in points, the place in pixels from the frame's corner.
inline constexpr NumberField kCaptionSizeField{attribute::kSize, 20};
inline constexpr NumberField kCaptionXField{attribute::kXPos, 5};
inline constexpr NumberField kCaptionYField{attribute::kYPos, 5};

// The values an album may hold: the pages clamp or refuse numbers outside them, the edits store
// none, and publishing refuses a project (perhaps edited by hand) that holds one.
struct NumberRange {
  std::int32_t min;
  std::int32_t max;

  constexpr std::int32_t Clamp(std::int32_t value) const { return std::clamp(value, min, max); }
  constexpr bool Holds(std::int32_t value) const { return value >= min && value <= max; }
  // What an edit from `before` to `after` stores: a new value clamped, an unchanged one as it is,
  // so changing one value never rewrites another that a file brought in.
  constexpr std::int32_t ClampChange(std::int32_t before, std::int32_t after) const {
    return after == before ? after : Clamp(after);
  }
};

// Slide and transition durations, in whole seconds.
inline constexpr NumberRange kSecondsRange{1, 999};
// Flash Player never plays faster than 120 frames a second, and Ruffle follows it; a higher rate
// would only make the movie's timing wrong.
inline constexpr NumberRange kFrameRateRange{1, 120};
// The largest stage Flash authoring makes and the largest bitmap Flash Player 8 draws; the header's
// rectangle would take more, but no player draws it sensibly.
inline constexpr NumberRange kFrameSideRange{1, 2880};
// Below the frame, so no taller than the largest frame.
inline constexpr NumberRange kNavPanelHeightRange{1, kFrameSideRange.max};
// Percent of the size that fits the frame. Photos are never enlarged when prepared, so the movie
// scales a one-pixel photo in the largest frame by up to 2880 x 5 = 14400, within what a matrix
// holds (16.16 fixed point in at most 31 bits: below 16384).
inline constexpr NumberRange kZoomRange{1, 500};
// Frame pixels from the frame's corner: a picture at the largest zoom is at most this wide, so a
// position further out shows nothing that one inside does not.
inline constexpr NumberRange kPositionRange{-kZoomRange.max / 100 * kFrameSideRange.max,
                                            kZoomRange.max / 100 * kFrameSideRange.max};
// Percent opacity.
inline constexpr NumberRange kAlphaRange{0, 100};
// A caption's size, and its place in pixels from the frame's corner (the caption page has never
// taken 0).
inline constexpr NumberRange kCaptionSizeRange{1, 99};
inline constexpr NumberRange kCaptionPositionRange{1, kFrameSideRange.max};

// The attribute read as a decimal number (ReadLong), or the field's fallback when it is absent.
std::int32_t ReadNumberField(const XmlNode& node, const NumberField& field);

}  // namespace lumiframe::xml
