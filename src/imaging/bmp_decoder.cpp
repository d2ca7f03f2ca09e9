// Reading Windows bitmap files into RGB pictures.
#include "imaging/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bmp_rle.h"
#include "imaging/photo_limits.h"

namespace lumiframe::imaging {
namespace {

using base::ErrorKind;
using base::MakeError;

// Parses a Windows bitmap held in memory and turns its pixels into top-down RGB. ReadLayout
// gathers the header fields into a BmpLayout, which the later steps share. ReadBmpSize stops there
// and checks the dimensions; DecodeBmp goes on to check depth and compression, then fills in masks
// and palette, which must be ready before pixels are read. Run-length data goes through
// DecodeRunLength, other pixels row by row through a RowReader, which checks no bounds and relies
// on DecodeBmp having measured the rows.
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;  // the OS/2 header: 16-bit sizes, 3-byte palette
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// Little-endian whatever the machine's own byte order. The caller must have checked that at + 1
// lies inside bytes.
std::uint32_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (std::uint32_t{bytes[at + 1]} << 8);
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return ReadU16(bytes, at) | (ReadU16(bytes, at + 2) << 16);
}

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// One colour channel given by a bit mask, widened or narrowed to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t maximum = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    // A zero mask has to leave here: countr_zero would give 32, and shifting a 32-bit value by 32
    // is undefined.
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    maximum = mask >> shift;
  }
  // Scales the channel so that its largest value becomes 255. Mask 0x7C00 has shift 10 and maximum
  // 31, so pixel 0x4000 holds 16 and gives 16 * 255 / 31 = 131. An absent channel reads as 0,
  // which also avoids dividing by zero.
  std::uint8_t From(std::uint32_t pixel) const {
    if (maximum == 0) return 0;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
  }
};

struct BmpLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // positive; topDown tells the row order
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t headerBytes = 0;
  std::uint32_t pixelOffset = 0;
  std::uint32_t paletteEntries = 0;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue
};

base::Result<BmpLayout> ReadLayout(std::span<const std::uint8_t> file) {
  if (file.size() < kFileHeaderBytes + 4 || file[0] != 'B' || file[1] != 'M') {
    return MakeError(ErrorKind::kInvalidInput, "the bitmap header is cut short");
  }
  BmpLayout layout;
  layout.pixelOffset = ReadU32(file, 10);
  layout.headerBytes = ReadU32(file, kFileHeaderBytes);
  const std::size_t info = kFileHeaderBytes;
  if (layout.headerBytes == kCoreHeaderBytes) {
    if (file.size() < info + kCoreHeaderBytes) {
      return MakeError(ErrorKind::kInvalidInput, "the bitmap header is cut short");
    }
    layout.width = ReadU16(file, info + 4);
    layout.height = ReadU16(file, info + 6);
    layout.bitsPerPixel = static_cast<int>(ReadU16(file, info + 10));
    // This header states no compression, palette count or row order, so the defaults stand:
    // uncompressed, a full palette, bottom-up rows.
    return layout;
  }
  if (layout.headerBytes < kInfoHeaderBytes || file.size() < info + kInfoHeaderBytes) {
    return MakeError(ErrorKind::kInvalidInput, "the bitmap header is cut short or unknown");
  }
  // Read as signed, so that 0xFFFFFFFF becomes -1 and ReadBmpSize refuses it instead of seeing a
  // huge width.
  layout.width = static_cast<std::int32_t>(ReadU32(file, info + 4));
  // A negative height marks top-down rows: -600 becomes height 600 with topDown set. It is held in
  // 64 bits because the lowest 32-bit value has no positive 32-bit counterpart.
  const std::int64_t height = static_cast<std::int32_t>(ReadU32(file, info + 8));
  layout.topDown = height < 0;
  layout.height = height < 0 ? -height : height;
  layout.bitsPerPixel = static_cast<int>(ReadU16(file, info + 14));
  layout.compression = ReadU32(file, info + 16);
  layout.paletteEntries = ReadU32(file, info + 32);
  return layout;
}

// The compression must match its depth: RLE8 with 4-bit pixels does not count as run-length, and
// CheckSupported then refuses it.
bool IsRunLength(const BmpLayout& layout) {
  return (layout.compression == kRle8 && layout.bitsPerPixel == 8) ||
         (layout.compression == kRle4 && layout.bitsPerPixel == 4);
}

bool UsesMasks(const BmpLayout& layout) {
  return layout.compression == kBitFields || layout.compression == kAlphaBitFields;
}

// The masks of 16- and 32-bit pixels: from the header (or right after a 40-byte one), or the
// defaults 5-5-5 and 8-8-8.
base::Status ReadMasks(std::span<const std::uint8_t> file, BmpLayout& layout) {
  if (layout.bitsPerPixel == 16) layout.masks = {0x7C00, 0x03E0, 0x001F};
  if (layout.bitsPerPixel == 32) layout.masks = {0xFF0000, 0x00FF00, 0x0000FF};
  if (!UsesMasks(layout)) return base::Done{};
  // Offset 54 serves both cases, because longer headers keep their masks directly after the first
  // 40 bytes.
  const std::size_t at = kFileHeaderBytes + kInfoHeaderBytes;
  if (file.size() < at + 12)
    return MakeError(ErrorKind::kInvalidInput, "the bitmap masks are cut short");
  layout.masks = {ReadU32(file, at), ReadU32(file, at + 4), ReadU32(file, at + 8)};
  return base::Done{};
}

base::Result<std::vector<Rgb>> ReadPalette(std::span<const std::uint8_t> file,
                                           const BmpLayout& layout) {
  const std::size_t entryBytes = layout.headerBytes == kCoreHeaderBytes ? 3 : 4;
  // The header's count can shrink the table but not enlarge it, and 0 means full: 8-bit pixels
  // with a count of 16 read 16 entries, with 0 or 1000 they read 256.
  std::size_t count = std::size_t{1} << layout.bitsPerPixel;
  if (layout.paletteEntries != 0 && layout.paletteEntries < count) count = layout.paletteEntries;
  std::size_t at = kFileHeaderBytes + layout.headerBytes;
  if (layout.headerBytes == kInfoHeaderBytes && UsesMasks(layout)) at += 12;
  if (at > file.size() || (file.size() - at) / entryBytes < count) {
    return MakeError(ErrorKind::kInvalidInput, "the bitmap palette is cut short");
  }
  // Sized by the depth and not by count, so an index read from a pixel stays in range without a
  // check in the pixel loops.
  std::vector<Rgb> palette(std::size_t{1} << layout.bitsPerPixel);  // unused indexes stay black
  for (std::size_t i = 0; i < count; ++i, at += entryBytes) {
    palette[i] = {file[at + 2], file[at + 1], file[at]};
  }
  return palette;
}

// Reads the pixels of one row into RGB triples.
class RowReader {
 public:
  RowReader(const BmpLayout& layout, std::vector<Rgb> palette)
      : layout_(layout),
        palette_(std::move(palette)),
        red_(layout.masks[0]),
        green_(layout.masks[1]),
        blue_(layout.masks[2]) {}

  void Read(const std::uint8_t* row, std::uint8_t* out) const {
    for (std::int64_t x = 0; x < layout_.width; ++x, out += 3) {
      const Rgb colour = PixelAt(row, x);
      out[0] = colour.red;
      out[1] = colour.green;
      out[2] = colour.blue;
    }
  }

 private:
  Rgb PixelAt(const std::uint8_t* row, std::int64_t x) const {
    switch (layout_.bitsPerPixel) {
      case 1:
        // The leftmost pixel sits in the highest bit: x = 10 takes byte 1, shifted right by 5.
        return palette_[(row[x / 8] >> (7 - x % 8)) & 1];
      case 4:
        return palette_[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
      case 8:
        return palette_[row[x]];
      case 16:
        return FromMasks(row[2 * x] | (std::uint32_t{row[2 * x + 1]} << 8));
      case 24:
        return {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
      default:  // 32, the only depth left after validation
        return FromMasks(row[4 * x] | (std::uint32_t{row[4 * x + 1]} << 8) |
                         (std::uint32_t{row[4 * x + 2]} << 16) |
                         (std::uint32_t{row[4 * x + 3]} << 24));
    }
  }
  Rgb FromMasks(std::uint32_t pixel) const {
    return {red_.From(pixel), green_.From(pixel), blue_.From(pixel)};
  }

  // Held by reference, so the layout must outlive the reader. The masks are copied into the
  // channels at construction and must be set by then.
  const BmpLayout& layout_;
  std::vector<Rgb> palette_;
  Channel red_, green_, blue_;
};

// A stored row: whole 32-bit words.
std::size_t RowBytes(const BmpLayout& layout) {
  // Rounds the row's bits up to a multiple of 32: 5 pixels of 24 bits are 120 bits, so 4 words or
  // 16 bytes, one of them padding.
  return static_cast<std::size_t>((layout.width * layout.bitsPerPixel + 31) / 32) * 4;
}

bool IsPaletted(int bitsPerPixel) { return bitsPerPixel <= 8; }

// ReadPalette's shift, RowReader's default case and the division by the stride in DecodeBmp all
// depend on the depth having been limited here.
base::Status CheckSupported(const BmpLayout& layout) {
  constexpr std::array kDepths{1, 4, 8, 16, 24, 32};
  if (std::find(kDepths.begin(), kDepths.end(), layout.bitsPerPixel) == kDepths.end()) {
    return MakeError(ErrorKind::kInvalidInput,
                     "a bitmap of " + std::to_string(layout.bitsPerPixel) + " bits a pixel");
  }
  const bool masked = UsesMasks(layout) && (layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32);
  if (IsRunLength(layout) && layout.topDown) {
    return MakeError(ErrorKind::kInvalidInput, "a run-length bitmap cannot be stored top-down");
  }
  if (layout.compression != kRgb && !masked && !IsRunLength(layout)) {
    return MakeError(ErrorKind::kUnsupported, "compressed bitmaps are not supported");
  }
  return base::Done{};
}

// A run-length bitmap: its indexes expanded, then coloured from the palette.
base::Result<base::Image> DecodeRunLength(std::span<const std::uint8_t> file,
                                          const BmpLayout& layout,
                                          const std::vector<Rgb>& palette) {
  // subspan needs an offset within the file. One past the end becomes empty data, which ExpandRle
  // reports as cut short.
  const std::size_t offset = std::min<std::size_t>(layout.pixelOffset, file.size());
  const int width = static_cast<int>(layout.width);
  const int height = static_cast<int>(layout.height);
  auto indexes = ExpandRle(file.subspan(offset), layout.bitsPerPixel, width, height);
  if (!indexes) return indexes.GetError();
  base::Image picture(width, height);
  const std::uint8_t* index = indexes.Value().data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, ++index) {
      // The indexes already run top to bottom, so no row is flipped here. Pixels the data skipped
      // hold 0 and take the first palette colour.
      const Rgb colour = palette[*index];
      std::uint8_t* out = picture.Pixel(x, y);
      out[0] = colour.red;
      out[1] = colour.green;
      out[2] = colour.blue;
    }
  }
  return picture;
}

}  // namespace

// Depth and compression are not judged here, so a bitmap that DecodeBmp refuses can still get a
// size.
base::Result<BmpSize> ReadBmpSize(std::span<const std::uint8_t> file) {
  auto layout = ReadLayout(file);
  if (!layout) return layout.GetError();
  const BmpLayout& l = layout.Value();
  if (l.width < 1 || l.height < 1) {
    return MakeError(ErrorKind::kInvalidInput, "the bitmap has no pixels");
  }
  if (!WithinPhotoLimits(l.width, l.height)) {
    return MakeError(ErrorKind::kUnsupported, "a bitmap of " + std::to_string(l.width) + " x " +
                                                  std::to_string(l.height) +
                                                  " pixels is beyond the photo size limit");
  }
  const std::uint64_t pixelBytes = IsRunLength(l)
                                       ? MaxRleBytes(l.width, l.height)
                                       : RowBytes(l) * static_cast<std::uint64_t>(l.height);
  return BmpSize{static_cast<int>(l.width), static_cast<int>(l.height), l.pixelOffset + pixelBytes};
}

base::Result<base::Image> DecodeBmp(std::span<const std::uint8_t> file) {
  auto size = ReadBmpSize(file);
  if (!size) return size.GetError();
  // Value() needs no check, as ReadBmpSize has just parsed the same bytes. The copy is not const
  // because ReadMasks fills in its masks.
  BmpLayout layout = ReadLayout(file).Value();
  if (auto supported = CheckSupported(layout); !supported) return supported.GetError();
  if (auto masks = ReadMasks(file, layout); !masks) return masks.GetError();
  std::vector<Rgb> palette;
  if (IsPaletted(layout.bitsPerPixel)) {
    auto read = ReadPalette(file, layout);
    if (!read) return read.GetError();
    palette = std::move(read).Value();
  }
  if (IsRunLength(layout)) return DecodeRunLength(file, layout, palette);
  const std::size_t stride = RowBytes(layout);
  const std::size_t rows = static_cast<std::size_t>(layout.height);
  // The first test keeps the unsigned subtraction from wrapping, and dividing by the stride avoids
  // a product that could overflow.
  if (layout.pixelOffset > file.size() || (file.size() - layout.pixelOffset) / stride < rows) {
    return MakeError(ErrorKind::kInvalidInput, "the bitmap's pixel rows are cut short");
  }
  const RowReader reader(layout, std::move(palette));
  base::Image picture(size.Value().width, size.Value().height);
  for (std::size_t y = 0; y < rows; ++y) {
    // A bottom-up file stores the picture's top row last: with 3 rows, y = 0 reads stored row 2.
    const std::size_t stored = layout.topDown ? y : rows - 1 - y;
    reader.Read(file.data() + layout.pixelOffset + stored * stride,
                picture.Pixel(0, static_cast<int>(y)));
  }
  return picture;
}

}  // namespace lumiframe::imaging
