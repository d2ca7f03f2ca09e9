// The DefineShape3 body of a Shape: styles with RGBA colours and one bit stream of records.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "swf/shape.h"

namespace lumiframe::swf {

// Gives the character id already assigned to a bitmap that a fill uses.
using BitmapIdLookup = std::function<std::uint16_t(const Bitmap&)>;

std::vector<std::uint8_t> EncodeDefineShape3(std::uint16_t id, const Shape& shape,
                                             const BitmapIdLookup& bitmapId);

}  // namespace lumiframe::swf
