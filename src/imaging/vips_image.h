// ToImage: a decoded vips picture copied into our own in-memory picture type.
#pragma once

#include <vips/vips8>

#include "base/image.h"
#include "base/result.h"

namespace lumiframe::imaging {

// Copies an 8-bit, 3-band picture (what DecodePhoto gives) into an Image; fails with the libvips
// message when its pixels cannot be computed, and with kInvalidInput for another pixel layout.
base::Result<base::Image> ToImage(const vips::VImage& image);

}  // namespace lumiframe::imaging
