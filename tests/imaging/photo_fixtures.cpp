// Making test photos with known pixels.
#include "photo_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vips/vips8>

#include "imaging/vips_runtime.h"

namespace lumiframe::imaging::testing {
namespace {

// Builds pictures with known pixels in memory, writes them out as photos in several formats and
// reads files back for checking. Most photos pass through ToVips, which starts libvips before the
// saver runs, while bitmaps and the PNG with a freely claimed size are put together byte by byte.
// The byte helpers append to a growing vector, little-endian for BMP and big-endian for PNG.
// ReadFacts does not start libvips itself, so it belongs after a call that has.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

// The pixels are copied, so the result may outlive picture; they must be packed as width x height
// x 3 bytes.
vips::VImage ToVips(const base::Image& picture) {
  if (!StartVips()) std::abort();
  VipsImage* image =
      vips_image_new_from_memory_copy(picture.Pixels().data(), picture.Pixels().size(),
                                      picture.Width(), picture.Height(), 3, VIPS_FORMAT_UCHAR);
  return vips::VImage(image);
}

base::Image SolidImage(int width, int height, Colour colour) {
  base::Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      p[0] = colour.red;
      p[1] = colour.green;
      p[2] = colour.blue;
    }
  }
  return image;
}

// Halves come from integer division, so width 5 splits into 2 and 3 columns; both sides must be at
// least 2 for all four colours to appear.
base::Image QuadrantImage(int width, int height) {
  base::Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2;
      const bool bottom = y >= height / 2;
      const Colour c = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
      std::uint8_t* p = image.Pixel(x, y);
      p[0] = c.red;
      p[1] = c.green;
      p[2] = c.blue;
    }
  }
  return image;
}

bool IsNear(const base::Image& image, int x, int y, Colour colour) {
  const std::uint8_t* p = image.Pixel(x, y);
  // The limit is inclusive and holds per channel: against 255, 231 passes and 230 does not.
  const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
  return near(p[0], colour.red) && near(p[1], colour.green) && near(p[2], colour.blue);
}

FixtureFolder::FixtureFolder()
    : directory_(std::move(base::TemporaryDirectory::Create("lumiframe-imaging-test-")).Value()) {}

void WritePhoto(const std::filesystem::path& path, const base::Image& picture,
                int exifOrientation) {
  // The match is case-sensitive, and this branch returns before exifOrientation is looked at, so a
  // bitmap carries no orientation.
  if (path.extension() == ".bmp") {
    WriteBytes(path, BmpBytes(picture));
    return;
  }
  vips::VImage image = ToVips(picture);
  if (exifOrientation != 0) {
    // libvips images may be shared, so metadata is set on a copy.
    image = image.copy();
    image.set(VIPS_META_ORIENTATION, exifOrientation);
  }
  image.write_to_file(path.c_str());
}

void WriteGreyPng(const std::filesystem::path& path, int width, int height) {
  ToVips(SolidImage(width, height, {128, 128, 128}))
      .colourspace(VIPS_INTERPRETATION_B_W)
      .write_to_file(path.c_str());
}

void WriteInLayout(const std::filesystem::path& path, const base::Image& picture,
                   PixelLayout layout) {
  const vips::VImage rgb = ToVips(picture);
  vips::VImage stored;
  switch (layout) {
    case PixelLayout::kRgb16:
      // Multiplying by 257 spreads 0..255 over the full 16-bit range, as 255 * 257 = 65535. The
      // product is floating point, hence the second cast; the copy changes the interpretation tag,
      // not the pixels.
      stored = (rgb.cast(VIPS_FORMAT_USHORT) * 257)
                   .cast(VIPS_FORMAT_USHORT)
                   .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16));
      break;
    case PixelLayout::kRgbWithAlpha:
      stored = rgb.bandjoin_const({255});
      break;
    case PixelLayout::kCmyk:
      stored = rgb.colourspace(VIPS_INTERPRETATION_CMYK);
      break;
    case PixelLayout::kGreyWithAlpha:
      stored = rgb.colourspace(VIPS_INTERPRETATION_B_W).bandjoin_const({255});
      break;
  }
  stored.write_to_file(path.c_str());
}

namespace {

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    // The bracket 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void PutU32BigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts data alone, while the checksum covers the four type letters too.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, std::vector<std::uint8_t> data) {
  PutU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutU32BigEndian(out, Crc32(typed.data(), typed.size()));
}

}  // namespace

// The size is not tied to the pixel data, which stays the same few bytes, so a tiny file can claim
// 100000 x 100000 pixels.
std::vector<std::uint8_t> PngHeaderBytes(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::uint8_t> header;
  PutU32BigEndian(header, width);
  PutU32BigEndian(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> BmpBytes(const base::Image& picture) {
  // Rows are padded to a multiple of four bytes: width 3 needs 9 and takes 12.
  const std::uint32_t stride = (static_cast<std::uint32_t>(picture.Width()) * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(picture.Height());
  std::vector<std::uint8_t> out{'B', 'M'};
  // The 14-byte file header and 40-byte info header make 54, which is also the offset of the first
  // pixel.
  PutU32(out, 54 + pixelBytes);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(picture.Width()));
  PutU32(out, static_cast<std::uint32_t>(picture.Height()));
  PutU16(out, 1);
  PutU16(out, 24);
  for (int i = 0; i < 6; ++i) PutU32(out, 0);
  // A positive height in the header means the bottom row comes first; pixels are stored blue,
  // green, red.
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint8_t* p = picture.Pixel(x, y);
      out.insert(out.end(), {p[2], p[1], p[0]});
    }
    out.resize(out.size() + (stride - static_cast<std::uint32_t>(picture.Width()) * 3), 0);
  }
  return out;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take raw bytes without skipping white space; a file that cannot be
  // opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

FileFacts ReadFacts(const std::filesystem::path& path) {
  // These are the stored sizes, with no EXIF orientation applied.
  const vips::VImage image = vips::VImage::new_from_file(path.c_str());
  return {image.width(), image.height(), image.bands()};
}

}  // namespace lumiframe::imaging::testing
