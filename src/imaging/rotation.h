// Rotation codes: the quarter turns, mirror and flip a slide applies to its picture.
#pragma once

#include "base/image.h"

namespace lumiframe::imaging {

// The slide's rotation codes 0..7, in the order their steps apply.
enum class RotationCode : int {
  kNone = 0,
  kQuarterLeft = 1,            // 90 degrees counter-clockwise
  kHalfTurn = 2,               // 180 degrees
  kQuarterRight = 3,           // 90 degrees clockwise
  kMirror = 4,                 // left to right
  kMirrorThenQuarterLeft = 5,  // mirror, then 90 degrees counter-clockwise
  kFlip = 6,                   // top to bottom
  kFlipThenQuarterLeft = 7,    // flip, then 90 degrees counter-clockwise
};

// The code a stored number stands for; numbers outside 0..7 mean no rotation.
RotationCode RotationFromNumber(int number);

// A copy of picture turned and mirrored as code says (code kNone gives an equal copy).
base::Image ApplyRotation(const base::Image& picture, RotationCode code);

}  // namespace lumiframe::imaging
