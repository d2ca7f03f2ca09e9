// ExpandRle: the palette indexes of a run-length compressed Windows bitmap (RLE8 or RLE4).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"

namespace lumiframe::imaging {

// The most bytes run-length data of width x height pixels takes, when every pixel is a run of
// its own and every row ends with a marker; nothing past it is read.
std::uint64_t MaxRleBytes(std::int64_t width, std::int64_t height);

// Expands data (bitsPerPixel 8 for RLE8, 4 for RLE4) into width * height palette indexes, rows
// top to bottom. Pixels that the data skips (with a delta or an early end of line) stay 0; runs
// that pass the right edge are clipped. Data that ends before the last row without the
// end-of-bitmap marker gives kInvalidInput.
base::Result<std::vector<std::uint8_t>> ExpandRle(std::span<const std::uint8_t> data,
                                                  int bitsPerPixel, int width, int height);

}  // namespace lumiframe::imaging
