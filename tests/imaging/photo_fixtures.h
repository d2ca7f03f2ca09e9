// Test photos made on the fly: pictures with known pixels, written by libvips or by hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/image.h"
#include "base/temporary_directory.h"

// Declared only: GUI tests include this header, and libvips' GLib headers clash with Qt's macros.
namespace vips {
class VImage;
}

namespace lumiframe::imaging::testing {

// Red, green and blue of a solid colour.
struct Colour {
  std::uint8_t red, green, blue;
};

inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kGreen{0, 255, 0};
inline constexpr Colour kBlue{0, 0, 255};
inline constexpr Colour kWhite{255, 255, 255};

base::Image SolidImage(int width, int height, Colour colour);

// A libvips image of picture's pixels (8-bit, 3 bands), with libvips started.
vips::VImage ToVips(const base::Image& picture);

// width x height with four quadrants: red top-left, green top-right, blue bottom-left, white
// bottom-right; any turn or mirror of it is told apart by its corners.
base::Image QuadrantImage(int width, int height);

// True when the pixel at (x, y) is within a few levels of colour (JPEG is lossy).
bool IsNear(const base::Image& image, int x, int y, Colour colour);

// A folder for one test's files, removed afterwards.
class FixtureFolder {
 public:
  FixtureFolder();
  std::filesystem::path File(const std::string& name) const { return directory_.Path() / name; }
  base::TemporaryDirectory& Directory() { return directory_; }

 private:
  base::TemporaryDirectory directory_;
};

// Writes picture in the format of the name's extension: .bmp by hand (BmpBytes), the others
// (.jpg, .png, .gif, .tif) with libvips. exifOrientation 1..8 is stored in a JPEG's EXIF data
// when not 0.
void WritePhoto(const std::filesystem::path& path, const base::Image& picture,
                int exifOrientation = 0);

// Writes a one-band grey PNG of width x height.
void WriteGreyPng(const std::filesystem::path& path, int width, int height);

// How WriteInLayout stores the pixels of a picture.
enum class PixelLayout { kRgb16, kRgbWithAlpha, kCmyk, kGreyWithAlpha };

// Writes picture with its pixels stored in layout (the format follows the extension).
void WriteInLayout(const std::filesystem::path& path, const base::Image& picture,
                   PixelLayout layout);

// A PNG whose header claims width x height pixels, followed by a token of pixel data.
std::vector<std::uint8_t> PngHeaderBytes(std::uint32_t width, std::uint32_t height);

// A 24-bit bottom-up Windows bitmap of picture, built byte by byte.
std::vector<std::uint8_t> BmpBytes(const base::Image& picture);

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, const std::string& text);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// The pixel size and band count libvips reads from a written file.
struct FileFacts {
  int width;
  int height;
  int bands;
};
FileFacts ReadFacts(const std::filesystem::path& path);

}  // namespace lumiframe::imaging::testing
