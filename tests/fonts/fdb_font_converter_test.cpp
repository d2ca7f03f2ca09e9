// Tests of FdbFontConverter over a fake face: the file layout byte for byte, the code list, the
// kerning kept, glyphs the engine cannot outline, wide offsets, and writing the file.
#include "fonts/fdb_font_converter.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bit_string.h"
#include "fake_font_face.h"
#include "fdb_layout.h"
#include "scratch_directory.h"
#include "swf/font.h"

namespace lumiframe::fonts {
namespace {

using test::BytesFromBits;
using test::FakeFontFace;
using test::FdbKerning;
using test::FdbLayout;
using test::ReadFdbLayout;
using test::Units;

// The same bounds for every glyph: 12-bit fields of -1023, 1024, -1023, 1024, padded.
const std::vector<std::uint8_t> kBounds =
    BytesFromBits("01100 110000000001 010000000000 110000000001 010000000000 000");

// The tests give a fake face its outlines, advances, metrics and kerning, run text through
// FdbFontConverter and check the bytes that come out. Convert returns the raw bytes, for tests
// that pin exact positions, and Layout has them parsed into tables, for tests about content. The
// face must be filled in before either is called, since each call builds a new converter and
// converts at once. The file tests add a scratch directory and write the same bytes to disk.
class FdbFontConverterTest : public testing::Test {
 protected:
  std::vector<std::uint8_t> Convert(std::string_view text, FontRequest request = {"Arial"}) {
    FdbFontConverter converter(face_, std::move(request));
    converter.AddText(text);
    return converter.FdbBytes();
  }

  FdbLayout Layout(std::string_view text, FontRequest request = {"Arial"}) {
    const auto layout = ReadFdbLayout(Convert(text, std::move(request)));
    // The function returns a value, so it cannot use ASSERT. A file that does not parse yields an
    // empty layout, which is why tests check table sizes before indexing.
    EXPECT_TRUE(layout.has_value()) << "the file is not laid out as an FDB font";
    return layout.value_or(FdbLayout{});
  }

  FakeFontFace face_;
};

TEST_F(FdbFontConverterTest, SpaceAloneGivesTheWholeFileByteForByte) {
  // Two different bytes in the advance show the byte order: 0x0123 must appear as 23 01. Offsets
  // count from the start of the offset table, so the shape begins at 2 + 2 = 4, and its four bytes
  // put the code table at 8.
  face_.advances[U' '] = 0x0123;
  const std::vector<std::uint8_t> header = {
      'f',  'd',  'b',  ' ',               // signature
      0x84, 0x00,                          // flags: layout, wide codes; language 0
      5,    'A',  'r',  'i',  'a',  'l',   // name
      0x01, 0x00,                          // one glyph
      0x04, 0x00, 0x08, 0x00,              // its offset; the code table's offset
      0x10, 0x14, 0x24, 0x00,              // the space: a move to (0, 0)
      0x20, 0x00,                          // code table
      0x84, 0x03, 0xC8, 0x00, 0x1E, 0x00,  // ascent 900, descent 200, leading 30
      0x23, 0x01};                         // advance
  std::vector<std::uint8_t> expected = header;
  expected.insert(expected.end(), kBounds.begin(), kBounds.end());
  expected.insert(expected.end(), {0x00, 0x00});  // no kerning
  EXPECT_EQ(Convert(" "), expected);
}

struct FlagsCase {
  bool bold, italic;
  std::uint8_t flags;
};

class FdbFlags : public FdbFontConverterTest, public testing::WithParamInterface<FlagsCase> {};

void PrintTo(const FlagsCase& c, std::ostream* os) {
  *os << (c.bold ? "bold " : "") << (c.italic ? "italic " : "") << "0x" << std::hex << int(c.flags);
}

// Bold adds 0x01 and italic 0x02 to the base 0x84, so both together give 0x87.
TEST_P(FdbFlags, CarryTheRequestedStyles) {
  EXPECT_EQ(Layout("A", {"Arial", GetParam().bold, GetParam().italic}).flags, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Styles, FdbFlags,
                         testing::Values(FlagsCase{false, false, 0x84},
                                         FlagsCase{true, false, 0x85}, FlagsCase{false, true, 0x86},
                                         FlagsCase{true, true, 0x87}));

// A glyph whose shape is 20 bytes long (checked below): offset 2 × 1 + 2 = 4, and the code table
// right after it at 24.
TEST_F(FdbFontConverterTest, OneGlyphOffsetsCountFromTheOffsetTable) {
  face_.outlines[U'A'] = {
      {Units(0, 0),
       {{OutlineRun::Kind::kLines, {Units(100, 0), Units(100, 100)}},
        {OutlineRun::Kind::kQuadraticSpline, {Units(50, 150), Units(0, 100)}},
        {OutlineRun::Kind::kQuadraticSpline, {Units(-50, 50), Units(-150, 3)}}}}};
  const FdbLayout layout = Layout("A");
  ASSERT_EQ(layout.shapes.size(), 1u);
  ASSERT_EQ(layout.shapes[0].size(), 20u);
  EXPECT_EQ(layout.offsets, std::vector<std::uint32_t>{4});
  EXPECT_EQ(layout.codeTableOffset, 24u);
}

TEST_F(FdbFontConverterTest, CodesAreDistinctAndAscending) {
  EXPECT_EQ(Layout("ABA").codes, (std::vector<std::uint16_t>{'A', 'B'}));
  EXPECT_EQ(Layout("BA").codes, (std::vector<std::uint16_t>{'A', 'B'}));

  FdbFontConverter converter(face_, {"Arial"});
  // The literal is split because a hexadecimal escape takes every hex digit that follows, so a b
  // written directly after \xAD would become part of it.
  converter.AddText(
      "\xE4\xB8\xAD"
      "b");
  // Text from several calls is collected into one list; b occurs in both calls but is listed once.
  converter.AddText("a b");
  EXPECT_EQ(converter.Codes(), (std::vector<char16_t>{u' ', u'a', u'b', u'\u4E2D'}));
}

TEST_F(FdbFontConverterTest, CharacterBeyondSixteenBitsUsesTheReplacementCharacter) {
  EXPECT_EQ(Layout("\xF0\x9F\x98\x80").codes, (std::vector<std::uint16_t>{0xFFFD}));
}

TEST_F(FdbFontConverterTest, GlyphTablesFollowTheCodeOrder) {
  face_.advances = {{U'A', 600}, {U'B', 700}};
  face_.outlines[U'B'] = {{Units(0, 0), {{OutlineRun::Kind::kLines, {Units(0, 2)}}}}};
  const FdbLayout layout = Layout("BA ");
  // Index i in each table belongs to codes[i], whatever the order in the text. The space has no
  // entry in the face, so it takes the default advance of 500.
  EXPECT_EQ(layout.codes, (std::vector<std::uint16_t>{' ', 'A', 'B'}));
  EXPECT_EQ(layout.advances, (std::vector<std::int16_t>{500, 600, 700}));
  EXPECT_EQ(layout.shapes[0], (std::vector<std::uint8_t>{0x10, 0x14, 0x24, 0x00}));
  // A has an advance but no outline, so it gets the same four-byte empty shape as the space.
  EXPECT_EQ(layout.shapes[1], layout.shapes[0]);
  EXPECT_GT(layout.shapes[2].size(), 4u);
  EXPECT_EQ(layout.bounds, std::vector<std::vector<std::uint8_t>>(3, kBounds));
}

TEST_F(FdbFontConverterTest, KerningKeepsOnlyPairsOfCharactersInTheText) {
  face_.kerning = {
      {{U'A', U'V'}, -80}, {{U'V', U'A'}, -70}, {{U'A', U'W'}, -60}, {{U'T', U'o'}, -90}};
  // W, T and o are not in the text, so their pairs are dropped. Both orders of A and V stay
  // although the text holds only V before A, and the pairs are sorted by code.
  EXPECT_EQ(Layout("VA").kerning, (std::vector<FdbKerning>{{'A', 'V', -80}, {'V', 'A', -70}}));

  const auto bytes = Convert("VA");
  // Two bytes of count and two pairs of six bytes make 14. The amounts are little-endian two's
  // complement: -80 is 0xFFB0, stored as B0 FF, and -70 is 0xFFBA.
  const std::vector<std::uint8_t> tail(bytes.end() - 14, bytes.end());
  EXPECT_EQ(tail, (std::vector<std::uint8_t>{0x02, 0x00, 0x41, 0x00, 0x56, 0x00, 0xB0, 0xFF, 0x56,
                                             0x00, 0x41, 0x00, 0xBA, 0xFF}));
}

TEST_F(FdbFontConverterTest, FontWithoutKerningWritesACountOfZero) {
  const auto bytes = Convert("AV");
  EXPECT_EQ(bytes[bytes.size() - 2], 0);
  EXPECT_EQ(bytes[bytes.size() - 1], 0);
}

TEST_F(FdbFontConverterTest, GlyphTheEngineCannotOutlineIsEmptyWithItsAdvance) {
  // For this character the face returns no outline at all, unlike the empty outline of a character
  // without an entry. The conversion must still go on and keep the advance.
  face_.notOutlinable.insert(U'X');
  face_.advances[U'X'] = 640;
  const FdbLayout layout = Layout("X");
  EXPECT_EQ(layout.shapes, (std::vector<std::vector<std::uint8_t>>{{0x10, 0x14, 0x24, 0x00}}));
  EXPECT_EQ(layout.advances, std::vector<std::int16_t>{640});
}

TEST_F(FdbFontConverterTest, LayoutValuesAreClampedToTheirFields) {
  // Ascent and descent are unsigned 16-bit fields, so 70000 becomes 65535 and -5 becomes 0.
  // Leading, advance and kerning are signed and stop at -32768 and 32767. Plain truncation would
  // wrap instead: 70000 would turn into 4464.
  face_.metrics = {70000, -5, -40000};
  face_.advances[U'A'] = 40000;
  face_.kerning[{U'A', U'A'}] = -40000;
  const FdbLayout layout = Layout("A");
  EXPECT_EQ(layout.ascent, 65535);
  EXPECT_EQ(layout.descent, 0);
  EXPECT_EQ(layout.leading, -32768);
  EXPECT_EQ(layout.advances, std::vector<std::int16_t>{32767});
  EXPECT_EQ(layout.kerning, (std::vector<FdbKerning>{{'A', 'A', -32768}}));
}

TEST_F(FdbFontConverterTest, NameIsCutToTheLengthByteOnACharacterBoundary) {
  std::string name(254, 'x');
  // The name is 256 bytes long. Cutting at 255 would leave half a character, so the whole
  // character goes and 254 bytes remain.
  name += "\xC3\xA9";  // a two-byte character across the 255-byte limit
  EXPECT_EQ(Layout("A", {name}).name, std::string(254, 'x'));
  EXPECT_EQ(Layout("A", {"Verdana \xE4\xB8\xAD"}).name, "Verdana \xE4\xB8\xAD");
}

// A glyph of many curves with deltas of 17 bits: about 9 bytes a curve.
GlyphOutline LargeGlyph(int curves) {
  Contour contour{Units(0, 0), {}};
  for (int i = 0; i < curves; ++i) {
    // Each curve swings out to one side and ends at the origin again, so the deltas stay wide
    // while the outline does not drift, however many curves there are.
    const int sign = i % 2 == 0 ? 1 : -1;
    contour.runs.push_back(
        {OutlineRun::Kind::kQuadraticSpline, {Units(sign * 30000, 30000), Units(0, 0)}});
  }
  return {contour};
}

TEST_F(FdbFontConverterTest, GlyphDataBeyondSixteenBitOffsetsUseWideOffsets) {
  const std::string text = "ABCDEFGH";
  // Eight glyphs of 1000 curves at about 9 bytes each come to some 72000 bytes, more than a 16-bit
  // offset can reach.
  for (char c : text) face_.outlines[static_cast<char32_t>(c)] = LargeGlyph(1000);
  const auto bytes = Convert(text);
  const auto layout = ReadFdbLayout(bytes);
  ASSERT_TRUE(layout.has_value());
  // The usual 0x84 with 0x08 added for wide offsets.
  EXPECT_EQ(layout->flags, 0x8C);
  EXPECT_GT(layout->codeTableOffset, 0xFFFFu);
  // The table holds eight glyph offsets and the code table's offset, four bytes each, so the first
  // shape starts at 36.
  EXPECT_EQ(layout->offsets.front(), 9u * 4);
  // The movie writer's loader reads the same glyphs.
  const auto loaded = swf::ParseFdb(bytes);
  ASSERT_TRUE(loaded.Ok()) << loaded.GetError().message;
  EXPECT_EQ(loaded.Value().codes.size(), text.size());
}

TEST_F(FdbFontConverterTest, GlyphDataJustWithinSixteenBitsKeepsNarrowOffsets) {
  // About 900 bytes of shape data, so the flags must not gain the wide-offset bit.
  face_.outlines[U'A'] = LargeGlyph(100);
  const FdbLayout layout = Layout("A");
  EXPECT_EQ(layout.flags, 0x84);
  EXPECT_LE(layout.codeTableOffset, 0xFFFFu);
}

class FdbFileTest : public FdbFontConverterTest {
 protected:
  test::ScratchDirectory directory_;
};

TEST_F(FdbFileTest, WriteFdbReplacesTheFileWithTheFontBytes) {
  const auto path = directory_ / "Arial_0_1.fdb";
  // The old content is longer than the new font, so bytes left over from it would show in the
  // comparison. The temporary stream closes at the end of this statement, before the converter
  // writes.
  std::ofstream(path) << std::string(5000, 'x');
  FdbFontConverter converter(face_, {"Arial", true, false});
  converter.AddText("Hi");
  ASSERT_TRUE(converter.WriteFdb(path).Ok());
  EXPECT_EQ(test::ReadFileBytes(path), converter.FdbBytes());
}

TEST_F(FdbFileTest, UnwritablePathIsAnIoError) {
  FdbFontConverter converter(face_, {"Arial"});
  // The parent directory was never created, so the file cannot be opened; the failure comes back
  // as a status.
  const auto status = converter.WriteFdb(directory_ / "missing/Arial_0_0.fdb");
  ASSERT_FALSE(status.Ok());
  EXPECT_EQ(status.GetError().kind, base::ErrorKind::kIo);
}

}  // namespace
}  // namespace lumiframe::fonts
