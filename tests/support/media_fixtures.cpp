// Media fixtures (tests and benchmarks): small valid JPEG, MP3 and FDB files made in code.
#include "media_fixtures.h"

#include <algorithm>
#include <fstream>

#include "swf/bit_writer.h"

namespace lumiframe::test {
namespace {

using swf::BitWriter;

void BigEndian16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void Segment(std::vector<std::uint8_t>& out, std::uint8_t marker,
             const std::vector<std::uint8_t>& payload) {
  out.push_back(0xFF);
  out.push_back(marker);
  BigEndian16(out, payload.size() + 2);
  out.insert(out.end(), payload.begin(), payload.end());
}

// One Huffman table with a single 1-bit code ("0") for symbol 0: category 0 for DC, EOB for AC.
std::vector<std::uint8_t> SingleCodeTable(std::uint8_t classAndId) {
  std::vector<std::uint8_t> table(1 + 16 + 1, 0);  // class and id, 16 code counts, the symbol
  table[0] = classAndId;
  table[1] = 1;  // one code of length 1
  return table;
}

}  // namespace

std::vector<std::uint8_t> MakeGreyJpeg(int width, int height, std::size_t padding) {
  std::vector<std::uint8_t> out{0xFF, 0xD8};
  // Padding first, in APP15 segments of at most 65533 payload bytes (each costs 4 header bytes).
  while (padding > 4) {
    const std::size_t payload = std::min<std::size_t>(padding - 4, 65533);
    Segment(out, 0xEF, std::vector<std::uint8_t>(payload, 0));
    padding -= payload + 4;
  }
  std::vector<std::uint8_t> quantisation{0};
  quantisation.resize(1 + 64, 1);
  Segment(out, 0xDB, quantisation);
  std::vector<std::uint8_t> frame{8};
  BigEndian16(frame, static_cast<std::size_t>(height));
  BigEndian16(frame, static_cast<std::size_t>(width));
  frame.insert(frame.end(), {1, 1, 0x11, 0});  // one component, 1x1 sampling, table 0
  Segment(out, 0xC0, frame);
  Segment(out, 0xC4, SingleCodeTable(0x00));
  Segment(out, 0xC4, SingleCodeTable(0x10));
  Segment(out, 0xDA, {1, 1, 0x00, 0, 63, 0});
  // Every 8x8 block is "DC difference 0, end of block": two 0 bits; pad with 1 bits.
  const std::size_t blocks =
      static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>((height + 7) / 8);
  const std::size_t bits = blocks * 2;
  out.resize(out.size() + bits / 8, 0);
  if (bits % 8 != 0) out.push_back(static_cast<std::uint8_t>(0xFF >> (bits % 8)));
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

std::size_t Mp3FrameSize(Mp3Kind kind) { return kind == Mp3Kind::kMpeg1Mono44k ? 417 : 208; }

std::vector<std::uint8_t> MakeMp3(const Mp3Options& options) {
  std::vector<std::uint8_t> out;
  out.reserve(options.id3v2Size + 138 + (options.frames + 1) * Mp3FrameSize(options.kind));
  if (options.id3v2Size > 0) {
    out.insert(out.end(), {'I', 'D', '3', 3, 0, 0});
    for (int shift : {21, 14, 7, 0}) {
      out.push_back(static_cast<std::uint8_t>((options.id3v2Size >> shift) & 0x7F));
    }
    out.resize(out.size() + options.id3v2Size, 0);
  }
  // MPEG-1 Layer III 128 kbit/s 44.1 kHz mono; MPEG-2 Layer III 64 kbit/s 22.05 kHz stereo.
  const std::vector<std::uint8_t> header = options.kind == Mp3Kind::kMpeg1Mono44k
                                               ? std::vector<std::uint8_t>{0xFF, 0xFB, 0x90, 0xC4}
                                               : std::vector<std::uint8_t>{0xFF, 0xF3, 0x80, 0x04};
  const std::size_t frameSize = Mp3FrameSize(options.kind);
  for (int i = 0; i < options.frames; ++i) {
    out.insert(out.end(), header.begin(), header.end());
    out.resize(out.size() + frameSize - header.size(), 0);
  }
  if (options.trailingPartialFrame > 0) {
    out.insert(out.end(), header.begin(), header.end());
    out.resize(out.size() + options.trailingPartialFrame - header.size(), 0);
  }
  if (options.id3v1) {
    out.insert(out.end(), {'T', 'A', 'G'});
    out.resize(out.size() + 125, ' ');
  }
  return out;
}

std::vector<std::uint8_t> MakeFdb(const std::string& name, const std::vector<FdbGlyph>& glyphs) {
  std::vector<std::vector<std::uint8_t>> shapes;
  for (const FdbGlyph& glyph : glyphs) {
    BitWriter shape;
    shape.WriteUnsigned(1, 4);  // one fill bit
    shape.WriteUnsigned(0, 4);  // no line bits
    if (glyph.square) {
      // Move to (0, 0) with fill1 = 1, then a 512-unit square above the baseline.
      shape.WriteUnsigned(0b000101, 6);
      shape.WriteUnsigned(1, 5);
      shape.WriteSigned(0, 1);
      shape.WriteSigned(0, 1);
      shape.WriteUnsigned(1, 1);
      for (auto [dx, dy] : {std::pair{0, -512}, {512, 0}, {0, 512}, {-512, 0}}) {
        shape.WriteUnsigned(0b11, 2);
        shape.WriteUnsigned(11 - 2, 4);
        shape.WriteBit(false);  // not general
        shape.WriteBit(dx == 0);
        shape.WriteSigned(dx == 0 ? dy : dx, 11);
      }
    }
    shape.WriteUnsigned(0, 6);
    shape.Align();
    shapes.push_back(std::move(shape).Take());
  }
  BitWriter out;
  out.WriteBytes(std::vector<std::uint8_t>{'f', 'd', 'b', ' '});
  out.WriteU8(0x84);  // layout, wide codes
  out.WriteU8(0);
  out.WriteU8(static_cast<std::uint8_t>(name.size()));
  out.WriteBytes(std::vector<std::uint8_t>(name.begin(), name.end()));
  out.WriteU16(static_cast<std::uint16_t>(glyphs.size()));
  std::size_t offset = (glyphs.size() + 1) * 2;
  for (const auto& shape : shapes) {
    out.WriteU16(static_cast<std::uint16_t>(offset));
    offset += shape.size();
  }
  out.WriteU16(static_cast<std::uint16_t>(offset));
  for (const auto& shape : shapes) out.WriteBytes(shape);
  for (const FdbGlyph& glyph : glyphs) out.WriteU16(glyph.code);
  out.WriteU16(900);  // ascent
  out.WriteU16(124);  // descent
  out.WriteS16(0);    // leading
  for (const FdbGlyph& glyph : glyphs) out.WriteS16(glyph.advance);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    out.WriteUnsigned(12, 5);
    for (int v : {-1023, 1024, -1023, 1024}) out.WriteSigned(v, 12);
    out.Align();
  }
  out.WriteU16(0);  // kerning pairs
  return std::move(out).Take();
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace lumiframe::test
