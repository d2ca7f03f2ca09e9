// Tests of the FDB bit writer: each primitive against bit strings, and field widths at the edges.
#include "fonts/bit_writer.h"

#include <gtest/gtest.h>

#include "bit_string.h"

namespace lumiframe::fonts {
namespace {

using test::BytesFromBits;

// The tests write fields into a fresh BitWriter and compare its bytes with a literal list or with
// a bit string, in which spaces and bars only mark the fields. Bytes holds complete bytes alone,
// so a test whose fields end inside a byte calls AlignByte before comparing. The width table
// checks SignedFieldBits, which tells how wide a signed field must be.
struct WidthCase {
  std::uint32_t magnitude;
  unsigned bits;
};

// Widths at 0, at each power of two (where one more bit is needed) and just below it, and at the
// limits of the fields the file uses (12-bit bounds, 17-bit edge deltas).
constexpr WidthCase kWidths[] = {{0, 1},     {1, 2},     {2, 3},     {3, 3},     {4, 4},
                                 {1023, 11}, {1024, 12}, {2047, 12}, {2048, 13}, {65535, 17}};

class SignedFieldWidth : public testing::TestWithParam<WidthCase> {};

// GoogleTest finds this by the argument's type and uses it to print the case in failure messages.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.magnitude << " needs " << c.bits; }

TEST_P(SignedFieldWidth, CountsTheSignBit) {
  // 1023 fits in 10 bits and needs 11 with the sign; 1024 takes 11 and needs 12. Zero still takes
  // one bit.
  EXPECT_EQ(SignedFieldBits(GetParam().magnitude), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Edges, SignedFieldWidth, testing::ValuesIn(kWidths));

TEST(BitWriter, WritesFieldsMostSignificantBitFirstWithoutGaps) {
  BitWriter out;
  out.WriteBits(1, 4);
  out.WriteBits(0, 4);
  out.WriteBits(0b101, 3);
  out.WriteBits(0b11111, 5);
  EXPECT_EQ(out.Bytes(), BytesFromBits("0001 0000 | 101 11111"));
}

TEST(BitWriter, WritesNegativeValuesInTwosComplement) {
  BitWriter out;
  out.WriteBits(-1, 1);
  out.WriteBits(-2, 2);
  // In 12 bits -1023 is 4096 - 1023 = 3073, or 110000000001. The four fields make 27 bits, which
  // AlignByte fills to 32.
  out.WriteBits(-1023, 12);
  out.WriteBits(1024, 12);
  out.AlignByte();
  EXPECT_EQ(out.Bytes(), BytesFromBits("1 | 10 | 110000000001 | 010000000000 | 000"));
}

TEST(BitWriter, KeepsOnlyTheLowBitsOfAWideValue) {
  BitWriter out;
  // Of 0x1FF only 1111 is kept and of 0xAB only 1011; higher bits must not spill into the
  // neighbouring field.
  out.WriteBits(0x1FF, 4);
  out.WriteBits(0xAB, 4);
  EXPECT_EQ(out.Bytes(), BytesFromBits("1111 1011"));
}

TEST(BitWriter, ZeroWidthWritesNothing) {
  BitWriter out;
  out.WriteBits(1, 0);
  out.WriteBits(-1, 0);
  EXPECT_EQ(out.Length(), 0u);
  out.WriteBits(1, 1);
  // An empty field inside a started byte must not move the cursor either.
  out.WriteBits(1, 0);
  out.AlignByte();
  EXPECT_EQ(out.Bytes(), BytesFromBits("1000 0000"));
}

TEST(BitWriter, WritesThirtyTwoBitFields) {
  BitWriter out;
  out.WriteBits(-1, 32);
  out.WriteBits(0x80000001u, 32);
  EXPECT_EQ(out.Bytes(), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0x01}));
}

TEST(BitWriter, WritesIntegersLittleEndian) {
  BitWriter out;
  out.WriteByte(0xAB);
  out.WriteUI16(0x1234);
  out.WriteUI32(0xDEADBEEF);
  EXPECT_EQ(out.Bytes(), (std::vector<std::uint8_t>{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE}));
}

TEST(BitWriter, BytesAfterAnUnpaddedFieldAreNotAligned) {
  BitWriter out;
  out.WriteBits(1, 1);
  // The byte starts at the second bit, because WriteByte does not align first.
  out.WriteByte(0xFF);
  out.AlignByte();
  EXPECT_EQ(out.Bytes(), BytesFromBits("1 11111111 0000000"));
}

TEST(BitWriter, AlignByteOnABoundaryWritesNothing) {
  BitWriter out;
  out.AlignByte();
  out.WriteByte(0x01);
  out.AlignByte();
  out.WriteBits(0b11, 2);
  out.AlignByte();
  out.AlignByte();
  EXPECT_EQ(out.Bytes(), BytesFromBits("00000001 11000000"));
}

TEST(BitWriter, LengthCountsCompleteBytesOnly) {
  BitWriter out;
  out.WriteBits(0xFF, 8);
  out.WriteBits(1, 3);
  // The three pending bits count only once AlignByte has completed their byte.
  EXPECT_EQ(out.Length(), 1u);
  EXPECT_EQ(out.Bytes().size(), 1u);
  out.AlignByte();
  EXPECT_EQ(out.Length(), 2u);
}

TEST(BitWriter, AppendCopiesCompleteBytesAtTheCursor) {
  BitWriter other;
  other.WriteUI16(0xA55A);
  other.WriteBits(1, 1);  // incomplete: left out
  BitWriter out;
  out.WriteBits(0b1111, 4);
  // Appending follows the bit cursor: 0xA55A, stored as 5A A5, lands four bits into the byte.
  out.Append(other);
  out.AlignByte();
  EXPECT_EQ(out.Bytes(), BytesFromBits("1111 01011010 10100101 0000"));
}

}  // namespace
}  // namespace lumiframe::fonts
