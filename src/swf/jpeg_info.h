// ReadJpegInfo: the size and pixel dimensions of a JPEG stream, read from its headers only.
#pragma once

#include <cstdint>
#include <istream>

#include "base/result.h"

namespace lumiframe::swf {

struct JpegInfo {
  int width = 0;
  int height = 0;
};

// Walks the marker segments up to the first frame header. Fails for data that is not a JPEG
// stream (no SOI), for a truncated header and for frame types SWF 5 players cannot show
// (progressive, lossless, arithmetic coding).
base::Result<JpegInfo> ReadJpegInfo(std::istream& in);

}  // namespace lumiframe::swf
