// TagCode: the numbers of every SWF tag the writer emits, defined once.
#pragma once

#include <cstdint>

namespace lumiframe::swf {

enum class TagCode : std::uint16_t {
  kEnd = 0,
  kShowFrame = 1,
  kSetBackgroundColor = 9,
  kDoAction = 12,
  kDefineSound = 14,
  kStartSound = 15,
  kDefineBitsJpeg2 = 21,
  kPlaceObject2 = 26,
  kRemoveObject2 = 28,
  kDefineShape3 = 32,
  kDefineText2 = 33,
  kDefineButton2 = 34,
  kDefineSprite = 39,
  kFrameLabel = 43,
  kDefineFont2 = 48,
};

}  // namespace lumiframe::swf
