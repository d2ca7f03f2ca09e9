// Photo pixels brought to what the movie and the list show: opaque 8-bit sRGB.
#pragma once

#include <vips/vips8>

#include "imaging/backdrop.h"

namespace lumiframe::imaging {

// 3 bands of 8-bit sRGB. An embedded ICC profile (Display P3, Adobe RGB, a printer's CMYK) is
// converted from, so colours match what a colour-managed viewer shows; pixels without one, or
// with one that is damaged or made for other pixels, are taken as sRGB (CMYK as a generic press).
// Extra bands are dropped.
vips::VImage ToSrgb8(const vips::VImage& image);

// An image with an alpha band (the last) laid on backdrop, as ToSrgb8 gives it. Colours hidden
// under transparent pixels do not show.
vips::VImage LayOnBackdrop(const vips::VImage& image, Backdrop backdrop);

}  // namespace lumiframe::imaging
