// KeyPoint: one pan-zoom key point of a slide, read with the defaults of the step that uses it.
#pragma once

#include <cstdint>
#include <vector>

#include "xml/xml_node.h"

namespace lumiframe::builder {

struct KeyPoint {
  std::int32_t time = 0;                    // hundredths of a second from the slide's first frame
  std::int32_t xScale = 100, yScale = 100;  // percent of the picture's own size
  std::int32_t xPos = 0, yPos = 0;          // the picture's top-left corner in the picture area
  std::int32_t alpha = 100;                 // percent opacity
};

// What an absent attribute reads as: the slide's own motion places an unpositioned picture at
// (100, 100) and ends it at 3 seconds, while a transition's frozen states place it at (0, 0).
inline constexpr KeyPoint kMotionStartDefaults{0, 100, 100, 100, 100, 100};
inline constexpr KeyPoint kMotionEndDefaults{300, 100, 100, 100, 100, 100};
inline constexpr KeyPoint kStateDefaults{0, 100, 100, 0, 0, 100};

// The children of the slide's "PanZooms" element in document order, whatever their names; empty
// when there is none.
std::vector<const xml::XmlNode*> KeyPointElements(const xml::XmlNode& slide);

KeyPoint ReadKeyPoint(const xml::XmlNode& panZoom, const KeyPoint& defaults);

}  // namespace lumiframe::builder
