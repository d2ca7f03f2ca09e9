// Tests of our Windows bitmap reader on bitmaps built byte by byte.
#include "imaging/bmp_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "photo_fixtures.h"

namespace lumiframe::imaging {
namespace {

using testing::BmpBytes;
using testing::QuadrantImage;

using Bytes = std::vector<std::uint8_t>;

// Keeps the low 16 bits and writes them little-endian, the byte order of bitmap fields: 0xF800
// becomes 00 F8.
void PutU16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so the four bytes are little-endian as well: 0x07E0 becomes E0 07 00
// 00.
void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// A bitmap with a 40-byte header (plus masks and palette as given) and the given raw rows.
struct BmpLayout {
  std::int32_t width = 2;
  // A positive height means the bottom row is stored first, a negative one the top row.
  std::int32_t height = 2;
  int bits = 24;
  // 0 is plain pixels, 1 is RLE8, 3 means colour masks follow the header and 4 is an embedded
  // JPEG.
  std::uint32_t compression = 0;
  Bytes extra;  // masks or palette after the header
  Bytes rows;   // padded to 4 bytes each, in stored order
};

// Writes the fields as given and checks nothing, so a case can claim a size, depth or compression
// that its rows don't back up.
Bytes Build(const BmpLayout& layout) {
  Bytes out{'B', 'M'};
  // 14 bytes of file header and 40 of picture header make 54; a full 256-entry palette of 1024
  // bytes moves the rows to 1078.
  const std::uint32_t offset = 54 + static_cast<std::uint32_t>(layout.extra.size());
  PutU32(out, offset + static_cast<std::uint32_t>(layout.rows.size()));
  PutU32(out, 0);
  PutU32(out, offset);
  PutU32(out, 40);
  // The casts keep the two's complement bits, so a height of -2 is stored as FE FF FF FF.
  PutU32(out, static_cast<std::uint32_t>(layout.width));
  PutU32(out, static_cast<std::uint32_t>(layout.height));
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint32_t>(layout.bits));
  PutU32(out, layout.compression);
  // Picture size, two resolutions, palette count and important colours; a palette count of 0
  // stands for all the entries the depth allows.
  for (int i = 0; i < 5; ++i) PutU32(out, 0);
  out.insert(out.end(), layout.extra.begin(), layout.extra.end());
  out.insert(out.end(), layout.rows.begin(), layout.rows.end());
  return out;
}

// Red bytes of the picture as "r,r/r,r" rows.
std::string Reds(const base::Image& image) {
  std::string text;
  for (int y = 0; y < image.Height(); ++y) {
    if (y > 0) text += '/';
    for (int x = 0; x < image.Width(); ++x) {
      if (x > 0) text += ',';
      text += std::to_string(image.Pixel(x, y)[0]);
    }
  }
  return text;
}

// EXPECT_TRUE, because ASSERT_TRUE can't be used in a function that returns a value; after a
// failure the caller gets an empty image.
base::Image DecodeOk(const Bytes& bytes) {
  auto decoded = DecodeBmp(bytes);
  EXPECT_TRUE(decoded.Ok()) << decoded.GetError().message;
  return decoded ? std::move(decoded).Value() : base::Image();
}

TEST(DecodeBmp, ReadsA24BitBottomUpBitmap) {
  const base::Image quadrants = QuadrantImage(6, 4);  // 18-byte rows: padding needed
  EXPECT_EQ(DecodeOk(BmpBytes(quadrants)), quadrants);
}

TEST(DecodeBmp, ReadsTopDownRows) {
  BmpLayout layout;
  layout.height = -2;
  // Two pixels take 6 bytes, so each row ends with 2 bytes of padding; the red byte is the third
  // of each pixel.
  layout.rows = {0, 0, 10, 0, 0, 20, 0, 0, 0, 0, 30, 0, 0, 40, 0, 0};  // BGR, first row on top
  EXPECT_EQ(Reds(DecodeOk(Build(layout))), "10,20/30,40");
}

// The leftmost pixel sits in the highest bits: 0b10100000 gives indexes 1, 0, 1, thus reds 101,
// 100, 101, and 0x12 0x30 gives 1, 2, 3. These are bottom rows, so they come last in the expected
// text. Index 155 is the largest whose red, 255, still fits a byte.
TEST(DecodeBmp, ReadsPalettedDepths) {
  // Palette entries are BGRX; red bytes 100 + index make every index visible.
  auto palette = [](int entries) {
    Bytes out;
    for (int i = 0; i < entries; ++i)
      out.insert(out.end(), {0, 0, static_cast<std::uint8_t>(100 + i), 0});
    return out;
  };
  const struct {
    const char* name;
    BmpLayout layout;
    const char* reds;
  } cases[] = {
      // Bottom row first in the file.
      {"1 bit",
       {3, 2, 1, 0, palette(2), {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}},
       "100,101,100/101,100,101"},
      {"4 bits",
       {3, 2, 4, 0, palette(16), {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0}},
       "104,105,106/101,102,103"},
      {"8 bits", {2, 1, 8, 0, palette(256), {7, 155, 0, 0}}, "107,255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reds(DecodeOk(Build(c.layout))), c.reds);
  }
}

TEST(DecodeBmp, ReadsRunLengthCompressedBitmaps) {
  Bytes palette;
  // Red equals the index here, so the expected text shows the expanded indexes directly.
  for (int i = 0; i < 256; ++i)
    palette.insert(palette.end(), {0, 0, static_cast<std::uint8_t>(i), 0});
  // Bottom row: a run of three 7s; top row: an absolute block 1, 2, 3; then the end.
  BmpLayout rle8{3, 2, 8, 1, palette, {3, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 1}};
  // The stored bytes read: run 3 x 7, end of line, block of 3 with one byte of padding to an even
  // length, end of line, end of bitmap.
  EXPECT_EQ(Reds(DecodeOk(Build(rle8))), "1,2,3/7,7,7");
}

TEST(DecodeBmp, RefusesAPaletteCutShort) {
  // The palette count field stays 0 ("all 256"), but the file holds one entry and one row.
  BmpLayout layout{2, 1, 8, 0, {0, 0, 200, 0}, {0, 5, 0, 0}};
  // The pixel offset is 58, which matches the file; only the palette is wrong, with 4 of its 1024
  // bytes present.
  auto decoded = DecodeBmp(Build(layout));
  ASSERT_FALSE(decoded.Ok());
  EXPECT_EQ(decoded.GetError().kind, base::ErrorKind::kInvalidInput);
}

TEST(DecodeBmp, ReadsSixteenAndThirtyTwoBitPixels) {
  // Little-endian 00 7C is 0x7C00, all five red bits set; the full value 31 must widen to 255, not
  // to 248.
  BmpLayout rgb555{2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}};  // pure red, pure blue (5-5-5)
  EXPECT_EQ(Reds(DecodeOk(Build(rgb555))), "255,0");

  Bytes masks;
  // The masks follow the header in the order red, green, blue.
  PutU32(masks, 0xF800);  // 5-6-5
  PutU32(masks, 0x07E0);
  PutU32(masks, 0x001F);
  BmpLayout rgb565{2, 1, 16, 3, masks, {0x00, 0xF8, 0xE0, 0x07}};  // red, green
  const base::Image decoded = DecodeOk(Build(rgb565));
  EXPECT_EQ(Reds(decoded), "255,0");
  // Reds can't show green, so the second pixel, 0x07E0 with all six green bits set, is checked on
  // its own.
  EXPECT_EQ(decoded.Pixel(1, 0)[1], 255);

  BmpLayout bgrx{1, 1, 32, 0, {}, {30, 20, 10, 0}};
  const base::Image pixel = DecodeOk(Build(bgrx));
  EXPECT_EQ(pixel.Pixel(0, 0)[0], 10);
  EXPECT_EQ(pixel.Pixel(0, 0)[1], 20);
  EXPECT_EQ(pixel.Pixel(0, 0)[2], 30);
}

TEST(DecodeBmp, RefusesBrokenAndUnsupportedBitmaps) {
  const Bytes good = BmpBytes(QuadrantImage(4, 4));
  // 30 bytes hold the file header but only 16 of the 40 bytes of picture header.
  Bytes cutHeader(good.begin(), good.begin() + 30);
  Bytes cutRows(good.begin(), good.end() - 5);
  BmpLayout embeddedJpeg{2, 2, 24, 4, {}, Bytes(16, 0)};
  // The palette is complete, so the run data alone is at fault: it ends one line and then stops.
  BmpLayout rleCutShort{2, 2, 8, 1, Bytes(1024, 0), {0, 0}};
  BmpLayout noDepth{2, 2, 7, 0, {}, Bytes(16, 0)};
  // The rows are missing too, yet the expected kind is kUnsupported, so the size has to be judged
  // before the rows are looked for.
  BmpLayout huge{100000, 100000, 24, 0, {}, {}};
  BmpLayout noWidth{0, 2, 24, 0, {}, Bytes(8, 0)};
  // INT32_MIN has no positive counterpart in 32 bits, so a plain negation to get the row count
  // would overflow.
  BmpLayout mostNegative{2, INT32_MIN, 24, 0, {}, {}};
  const struct {
    const char* name;
    Bytes bytes;
    base::ErrorKind kind;
  } cases[] = {
      {"empty", {}, base::ErrorKind::kInvalidInput},
      {"not a bitmap", {'P', 'K', 3, 4}, base::ErrorKind::kInvalidInput},
      {"header cut short", cutHeader, base::ErrorKind::kInvalidInput},
      {"rows cut short", cutRows, base::ErrorKind::kInvalidInput},
      {"embedded JPEG", Build(embeddedJpeg), base::ErrorKind::kUnsupported},
      {"run-length data cut short", Build(rleCutShort), base::ErrorKind::kInvalidInput},
      {"7 bits a pixel", Build(noDepth), base::ErrorKind::kInvalidInput},
      {"100000 x 100000 claimed", Build(huge), base::ErrorKind::kUnsupported},
      {"zero width", Build(noWidth), base::ErrorKind::kInvalidInput},
      {"most negative height", Build(mostNegative), base::ErrorKind::kUnsupported},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoded = DecodeBmp(c.bytes);
    // Stops at the first bitmap that decodes, since there is then no error to inspect.
    ASSERT_FALSE(decoded.Ok());
    EXPECT_EQ(decoded.GetError().kind, c.kind);
    EXPECT_FALSE(decoded.GetError().message.empty());
  }
}

TEST(ReadBmpSize, NeedsOnlyTheHeaders) {
  const Bytes good = BmpBytes(QuadrantImage(6, 4));
  // Passes only the first kBmpHeadBytes bytes, so the size has to come from the headers without
  // the rest of the file.
  auto size = ReadBmpSize(std::span(good).first(kBmpHeadBytes));
  ASSERT_TRUE(size.Ok());
  EXPECT_EQ(size.Value().width, 6);
  EXPECT_EQ(size.Value().height, 4);
}

}  // namespace
}  // namespace lumiframe::imaging
