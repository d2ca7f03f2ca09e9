// Test photos in today's formats, made on the machine by Debian's encoders: heif-enc, cwebp,
// img2webp and cjxl from the command line, and libheif for the HEIF orientation boxes that
// heif-enc cannot write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/image.h"
#include "photo_fixtures.h"

namespace lumiframe::imaging::testing {

// Runs a command line through the shell; a command that fails fails the test.
void RunTool(const std::string& commandLine);

// Writes picture as HEIF (.heic, HEVC) or AVIF (.avif, AV1) with libheif, the orientation (EXIF's
// numbers 1 to 8) stored as the file's own rotation and mirror.
void WriteHeif(const std::filesystem::path& path, const base::Image& picture, int orientation);

// Converts a PNG or JPEG photo with the encoder of target's extension, keeping its alpha, colour
// profile and EXIF data: heif-enc (.heic, .avif), cwebp (.webp) or cjxl (.jxl).
void Encode(const std::filesystem::path& source, const std::filesystem::path& target);

// width x height in three vertical bands over a transparent background that holds `hidden`: the
// left band fully transparent, the middle one `shown` at half opacity, the right one `shown`
// opaque. Written as RGBA (16-bit when deep) in the format of the name's extension.
struct TransparentPhoto {
  int width;
  int height;
  Colour hidden;
  Colour shown;
  bool deep = false;
};
void WriteTransparent(const std::filesystem::path& path, const TransparentPhoto& photo);

// An animation of one frame a colour, the first frame first: GIF by libvips, WebP by img2webp.
void WriteAnimation(const std::filesystem::path& path, int width, int height,
                    const std::vector<Colour>& frames);

// The first half of a HEIC that heif-enc made of a 640 x 480 picture, written in folder.
std::vector<std::uint8_t> TruncatedHeicBytes(const FixtureFolder& folder);

// A WebP whose lossy frame header is nonsense.
std::vector<std::uint8_t> BrokenWebpBytes();

// A solid picture tagged with the ICC profile at profile, its pixels the colour as the profile
// means it, written as a PNG, JPEG or TIFF by libvips.
void WriteWithProfile(const std::filesystem::path& path, int width, int height, Colour colour,
                      const std::filesystem::path& profile);

}  // namespace lumiframe::imaging::testing
