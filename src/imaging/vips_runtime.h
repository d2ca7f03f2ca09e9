// StartVips: the one start-up of libvips in this process, with its decoders and cache restricted.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace lumiframe::imaging {

// Starts libvips on first use and answers the same on every later call. libvips keeps one
// process-wide state of its own; this is its only owner. At start-up every loader except the JPEG,
// PNG, GIF, TIFF, HEIF (and AVIF), WebP and JPEG XL file loaders is blocked (so no SVG, PDF or
// ImageMagick code runs, whatever a file holds) and the operation cache is switched off (photos
// change on disk, and cached pipelines would hold memory).
base::Status StartVips();

// The text libvips left about its last failure, on one line, and the buffer cleared; every caller
// copies it into its own error right after the failed call.
std::string TakeVipsError();

// A libvips message on one line (its lines joined with "; ").
std::string OneLine(std::string_view text);

// An error of kind that names what failed and carries libvips' own message.
base::Error VipsError(base::ErrorKind kind, std::string_view what, std::string_view detail);

}  // namespace lumiframe::imaging
