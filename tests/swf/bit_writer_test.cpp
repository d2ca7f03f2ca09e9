// Tests of BitWriter and BitReader: minimal widths, each field kind, alignment and byte order.
#include "swf/bit_writer.h"

#include <gtest/gtest.h>

#include "movie_test_support.h"
#include "swf/bit_reader.h"

namespace lumiframe::swf {
namespace {

// Writes known values through BitWriter and compares the bytes as hex text, then reads written
// bits back through BitReader. The width tables drive SignedBits and UnsignedBits, and the signed
// table also feeds the round trip, so a row added there widens both tests. Bit fields run on
// without gaps, while byte-sized writes and reads first move to a byte boundary.
struct WidthCase {
  std::int64_t value;
  unsigned bits;
};

// Boundaries: zero, ±1, each side of a power of two, and the extremes of 32 bits.
constexpr WidthCase kSignedWidths[] = {{0, 1},
                                       {1, 2},
                                       {-1, 1},
                                       {-2, 2},
                                       {2, 3},
                                       {255, 9},
                                       {-256, 9},
                                       {-257, 10},
                                       {2000, 12},
                                       {65535, 17},
                                       {-65536, 17},
                                       {2147483647, 32},
                                       {-2147483647 - 1, 32}};
constexpr WidthCase kUnsignedWidths[] = {{0, 1}, {1, 1},   {2, 2},   {3, 2},
                                         {4, 3}, {255, 8}, {256, 9}, {4294967295u, 32}};

// A signed field of n bits holds -2^(n-1) to 2^(n-1)-1, so 9 bits cover -256 to 255 and -257 needs
// 10.
TEST(BitWidth, SignedIsMinimal) {
  for (const auto& c : kSignedWidths) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SignedBits(static_cast<std::int32_t>(c.value)), c.bits);
  }
}

TEST(BitWidth, UnsignedIsMinimal) {
  for (const auto& c : kUnsignedWidths) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(UnsignedBits(static_cast<std::uint32_t>(c.value)), c.bits);
  }
}

TEST(BitWriter, PacksFieldsMsbFirstWithoutGaps) {
  BitWriter out;
  out.WriteUnsigned(0b101, 3);
  out.WriteSigned(-2, 3);  // 110
  out.WriteBit(true);
  out.WriteUnsigned(0, 0);  // a zero width writes nothing
  out.WriteUnsigned(0b11, 2);
  // 101, 110, 1 and the first 1 of the last field fill byte one; its second 1 opens byte two, and
  // the rest is zero padding.
  EXPECT_EQ(Hex(out.Bytes()), Hex({0b1011'1011, 0b1000'0000}));
}

TEST(BitWriter, ByteWritesAlignAndAreLittleEndian) {
  BitWriter out;
  out.WriteBit(true);
  out.WriteU16(0x1234);
  out.WriteU32(0xA1B2C3D4);
  out.WriteS16(-2);
  out.WriteString("ab");
  EXPECT_EQ(Hex(out.Bytes()), "80 34 12 D4 C3 B2 A1 FE FF 61 62 00");
}

TEST(BitWriter, StringsEndAtAnEmbeddedNul) {
  BitWriter out;
  out.WriteString(std::string_view("ab\0cd", 5));
  EXPECT_EQ(Hex(out.Bytes()), "61 62 00");
}

// Align on a boundary adds nothing, or a zero byte would stand before or after AA.
TEST(BitWriter, AlignPadsOnlyAPartialByte) {
  BitWriter out;
  out.Align();
  out.WriteU8(0xAA);
  out.Align();
  out.WriteBit(true);
  out.Align();
  out.WriteBit(true);
  EXPECT_EQ(Hex(out.Bytes()), "AA 80 80");
}

TEST(BitWriter, Writes32BitFields) {
  BitWriter out;
  out.WriteSigned(-2147483647 - 1, 32);
  out.WriteUnsigned(0xFFFFFFFF, 32);
  EXPECT_EQ(Hex(out.Bytes()), "80 00 00 00 FF FF FF FF");
}

TEST(BitReader, ReadsBackWhatTheWriterWrote) {
  BitWriter out;
  for (const auto& c : kSignedWidths) out.WriteSigned(static_cast<std::int32_t>(c.value), c.bits);
  out.WriteU16(0xBEEF);
  BitReader in(out.Bytes());
  for (const auto& c : kSignedWidths) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(in.ReadSigned(c.bits), c.value);
  }
  // The signed fields take 147 bits, which is 18 bytes and 3 bits, so this read must skip 5
  // padding bits first.
  EXPECT_EQ(in.ReadU16(), 0xBEEF);
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(BitReader, FailsForGoodPastTheEnd) {
  const std::vector<std::uint8_t> bytes{0xFF};
  BitReader in(bytes);
  EXPECT_EQ(in.ReadUnsigned(4), 0xFu);
  // Only 4 bits are left, so the read fails as a whole and gives 0, not a partial value.
  EXPECT_EQ(in.ReadUnsigned(8), 0u);
  EXPECT_FALSE(in.Ok());
  // An empty read needs no data, yet it must not clear the failure.
  EXPECT_TRUE(in.ReadBytes(0).empty());
  EXPECT_FALSE(in.Ok());
}

}  // namespace
}  // namespace lumiframe::swf
