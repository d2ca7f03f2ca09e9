// Tests of FDB fonts and texts: parsing and its failures, glyph indices, glyph shapes decoded into
// records, scaled advances, and the DefineFont2 and DefineText2 tags written for them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "media_fixtures.h"
#include "movie_test_support.h"
#include "swf/bit_writer.h"
#include "swf/font.h"
#include "swf/movie.h"
#include "swf/text.h"
#include "swf/utf8.h"

namespace lumiframe::swf {
namespace {

using test::FdbGlyph;
using test::MakeFdb;

// Builds small FDB fonts in memory and follows them from parsing, through glyph lookup and shape
// decoding, to the font and text definitions read back from a saved movie. These four glyphs are
// shared by most of the tests, and their order fixes the indices the tests expect: space 0, A 1, B
// 2 and e-acute 3. Advances are in units of 1024 to the em and become twips once a text has a
// height. The UTF-8 tests cover the conversion that strings pass through before lookup.
const std::vector<FdbGlyph> kGlyphs = {
    {u' ', 300, false}, {u'A', 600}, {u'B', 1100}, {u'\u00e9', 500}};

TEST(FdbFont, ParsesNameCodesAdvancesAndMetrics) {
  const auto bytes = MakeFdb("Arial", kGlyphs);
  const auto font = ParseFdb(bytes);
  ASSERT_TRUE(font.Ok()) << font.GetError().message;
  EXPECT_EQ(font.Value().name, "Arial");
  EXPECT_EQ(font.Value().codes, (std::vector<std::uint16_t>{0x20, 0x41, 0x42, 0xE9}));
  EXPECT_EQ(font.Value().advances, (std::vector<std::int16_t>{300, 600, 1100, 500}));
  EXPECT_EQ(font.Value().ascent, 900);
  EXPECT_EQ(font.Value().descent, 124);
  // The body is the file without its 4-byte signature, which is why FontWithGlyph builds a body
  // that starts at the flags.
  EXPECT_EQ(font.Value().body, std::vector<std::uint8_t>(bytes.begin() + 4, bytes.end()));
  EXPECT_EQ(font.Value().GlyphIndex(U'B'), 2);
  EXPECT_FALSE(font.Value().GlyphIndex(U'Z').has_value());
}

TEST(FdbFont, EveryTruncationFailsCleanly) {
  const auto bytes = MakeFdb("F", kGlyphs);
  // The loop stops one byte short of the full size, so each length tried is a real cut, from the
  // empty input up to a single missing byte.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(ParseFdb(std::span(bytes).first(size)).Ok());
  }
}

TEST(FdbFont, RejectsDamagedTables) {
  // The table holds four glyph offsets and the code table offset, each two bytes and low byte
  // first. The second glyph's offset is therefore at +2, the fourth's at +6 and the code table's
  // at +8, and the first glyph starts at +10.
  const auto good = MakeFdb("F", kGlyphs);
  // Offsets: 4 signature, 3 flags/language/name length, 1 name, 2 count, then the offset table.
  constexpr std::size_t kOffsetTable = 10;
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
  };
  const Case cases[] = {{"signature", 0, 'F'},
                        {"no layout flag", 4, 0x04},
                        {"first offset inside the table", kOffsetTable, 2},
                        {"offsets out of order", kOffsetTable + 2, 0xF0},
                        {"glyph ends past the code table", kOffsetTable + 6, 0x7F},
                        {"code table offset past the end", kOffsetTable + 8, 0xFF},
                        {"glyph with new styles", kOffsetTable + 10 + 2, 0x2F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages one byte of a fresh copy, so a rejection can only come from that byte.
    auto bytes = good;
    bytes[c.at] = c.value;
    EXPECT_FALSE(ParseFdb(bytes).Ok());
  }
}

TEST(FdbFont, LoadReportsFilesThatAreNotFdb) {
  ScratchDir dir;
  RecordingSinks sinks;
  auto bytes = MakeFdb("F", kGlyphs);
  bytes.resize(bytes.size() - 3);
  test::WriteFile(dir / "cut.fdb", bytes);
  EXPECT_FALSE(LoadFdbFont(dir / "cut.fdb", sinks.Get()));
  EXPECT_FALSE(LoadFdbFont(dir / "absent.fdb", sinks.Get()));
  // One error for the cut file and one for the absent file; the good file loaded next must leave
  // the count at 2.
  EXPECT_EQ(sinks.errors.size(), 2u);
  test::WriteFile(dir / "good.fdb", MakeFdb("F", kGlyphs));
  EXPECT_TRUE(LoadFdbFont(dir / "good.fdb", sinks.Get()));
  EXPECT_EQ(sinks.errors.size(), 2u);
}

TEST(FdbFont, TextInAFontThatFailedToLoadDrawsNothingInAValidMovie) {
  ScratchDir dir;
  RecordingSinks sinks;
  auto bytes = MakeFdb("F", kGlyphs);
  bytes.resize(bytes.size() / 2);
  test::WriteFile(dir / "cut.fdb", bytes);
  auto text = std::make_shared<Text>();
  // The failed load gives an empty font pointer, which SetFont must accept. The string added next
  // then has no font to take glyphs from.
  text->SetFont(LoadFdbFont(dir / "cut.fdb", sinks.Get()));
  text->AddUtf8String("AB");
  Movie movie;
  movie.Add(text);
  const auto read = SaveAndRead(movie, dir, &sinks);
  // The single error comes from loading; saving adds a warning but no further error, and the text
  // is still defined, only without records.
  EXPECT_EQ(sinks.errors.size(), 1u);
  EXPECT_EQ(sinks.warnings.size(), 1u);
  EXPECT_TRUE(read.fonts.empty());
  ASSERT_EQ(read.texts.size(), 1u);
  EXPECT_TRUE(read.texts.begin()->second.records.empty());
}

// A decoded glyph as one line a record: "m x y fill0 fill1" for a move, "l dx dy" for a line and
// "c cdx cdy adx ady" for a curve ("-" for a style the record leaves alone), so a failure shows
// the whole shape.
std::vector<std::string> Described(const std::vector<ShapeRecord>& records) {
  const auto style = [](std::optional<StyleIndex> index) {
    return index ? std::to_string(*index) : std::string("-");
  };
  std::vector<std::string> lines;
  for (const ShapeRecord& record : records) {
    std::ostringstream line;
    if (const auto* change = std::get_if<StyleChangeRecord>(&record)) {
      // A style change without a move prints as -1 -1, the same as a real move to that point, so
      // the shapes used here avoid it.
      const auto to = change->moveTo.value_or(std::pair{Twips{-1}, Twips{-1}});
      line << "m " << to.first.raw << ' ' << to.second.raw << ' ' << style(change->fill0) << ' '
           << style(change->fill1);
    } else if (const auto* edge = std::get_if<StraightEdgeRecord>(&record)) {
      line << "l " << edge->dx << ' ' << edge->dy;
    } else {
      // std::get throws if the record is none of the three known kinds, so a new kind would stop
      // the test instead of being printed as a curve.
      const auto& curve = std::get<CurvedEdgeRecord>(record);
      line << "c " << curve.controlDx << ' ' << curve.controlDy << ' ' << curve.anchorDx << ' '
           << curve.anchorDy;
    }
    lines.push_back(line.str());
  }
  return lines;
}

// A font body (narrow offsets, no name) whose only glyph is the given shape.
Font FontWithGlyph(const std::vector<std::uint8_t>& glyph) {
  BitWriter body;
  body.WriteU8(0);  // flags
  body.WriteU8(0);  // language
  body.WriteU8(0);  // name length
  body.WriteU16(1);
  body.WriteU16(4);  // the glyph starts after the two offsets
  // The second offset marks where the glyph ends, counted from the start of the offset table like
  // the first. A 13-byte glyph gives 4 and 17.
  body.WriteU16(static_cast<std::uint16_t>(4 + glyph.size()));
  body.WriteBytes(glyph);
  Font font;
  font.body = std::move(body).Take();
  return font;
}

// A move with a left fill, then a general, a horizontal and a vertical line and a curve.
std::vector<std::uint8_t> EveryRecordKind(bool endRecord) {
  BitWriter shape;
  shape.WriteUnsigned(1, 4);         // fill bits
  shape.WriteUnsigned(0, 4);         // line bits
  shape.WriteUnsigned(0b000011, 6);  // style change: fill0 and move
  // The width of the two move coordinates that follow: 4 signed bits hold -8 to 7, enough for -3
  // and 5.
  shape.WriteUnsigned(4, 5);
  shape.WriteSigned(-3, 4);
  shape.WriteSigned(5, 4);
  // The left fill index, written in the single fill bit declared at the start.
  shape.WriteUnsigned(1, 1);
  // An edge record stores its delta width less 2, so 0011 stands for 5 bits. The last 1 says that
  // both deltas follow.
  shape.WriteUnsigned(0b11'0011'1, 7);  // straight, 5 bits, general
  shape.WriteSigned(7, 5);
  shape.WriteSigned(-2, 5);
  // After the width, 0 says that only one delta follows and the next bit picks the axis: 0
  // horizontal, 1 vertical. The other delta is decoded as 0.
  shape.WriteUnsigned(0b11'0010'00, 8);  // straight, 4 bits, horizontal
  shape.WriteSigned(-4, 4);
  shape.WriteUnsigned(0b11'0011'01, 8);  // straight, 5 bits, vertical
  shape.WriteSigned(9, 5);
  shape.WriteUnsigned(0b10'0010, 6);  // curved, 4 bits
  for (int delta : {1, 2, 3, -4}) shape.WriteSigned(delta, 4);
  if (endRecord) shape.WriteUnsigned(0, 6);
  // Without the end record the shape has 92 bits, so the padding adds four zeros. An end record is
  // six zeros, so the padding cannot be taken for one.
  shape.Align();
  return std::move(shape).Take();
}

TEST(FdbFont, GlyphRecordsDecodeTheGlyphsOfALoadedFont) {
  const Font font = ParseFdb(MakeFdb("F", kGlyphs)).Value();
  const auto square = GlyphRecords(font, 2);
  ASSERT_TRUE(square.has_value());
  // The four edges are relative and sum to zero, so the outline closes. It sets only the right
  // fill, hence the dash for fill0.
  EXPECT_EQ(Described(*square),
            (std::vector<std::string>{"m 0 0 - 1", "l 0 -512", "l 512 0", "l 0 512", "l -512 0"}));
  const auto space = GlyphRecords(font, 0);
  ASSERT_TRUE(space.has_value());
  // A glyph without an outline gives an empty list, which callers must tell apart from the missing
  // value returned for a bad index or an unreadable body.
  EXPECT_TRUE(space->empty());
  EXPECT_FALSE(GlyphRecords(font, 4).has_value());  // past the last glyph
  EXPECT_FALSE(GlyphRecords(Font{}, 0).has_value());
}

TEST(FdbFont, GlyphRecordsDecodeEveryRecordKind) {
  const auto records = GlyphRecords(FontWithGlyph(EveryRecordKind(true)), 0);
  ASSERT_TRUE(records.has_value());
  EXPECT_EQ(Described(*records),
            (std::vector<std::string>{"m -3 5 1 -", "l 7 -2", "l -4 0", "l 0 9", "c 1 2 3 -4"}));
}

TEST(FdbFont, GlyphRecordsRejectBrokenShapes) {
  auto newStyles = EveryRecordKind(true);
  // Byte 0 holds the two index widths and byte 1 begins with the six style change flags. Setting
  // 0x40 turns 000011 into 010011, and the second flag is the one for new styles.
  newStyles[1] |= 0x40;  // the first style change now claims new style arrays
  const struct {
    const char* name;
    std::vector<std::uint8_t> glyph;
  } cases[] = {{"no end record before the bytes run out", EveryRecordKind(false)},
               {"new style arrays", newStyles}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(GlyphRecords(FontWithGlyph(c.glyph), 0).has_value());
  }
}

TEST(Utf8, EncodesEveryLengthAndReplacesWhatIsNoCharacter) {
  // The four characters take one, two, three and four bytes.
  const std::u32string text = U"A\u00e9\u20ac\U0001F600";
  EXPECT_EQ(EncodeUtf8(text), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  // A lone surrogate and a value above U+10FFFF have no UTF-8 form, so each becomes U+FFFD.
  EXPECT_EQ(EncodeUtf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}),
            "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// An invalid sequence is not dropped or replaced as a whole: each of its bytes becomes the
// character with the same number, so two bad bytes give two characters.
TEST(Utf8, DecodesAndReadsInvalidBytesAsLatin1) {
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), U"A\u00e9\u20ac\U0001F600");
  EXPECT_EQ(DecodeUtf8("\xE9t\xE9"), U"\u00e9t\u00e9");          // Latin-1 bytes
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\u00c0\u00af");            // overlong form
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\u00ed\u00a0\u0080");  // surrogate
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\u00e2\u0082");            // cut sequence
}

// googletest builds a new fixture for each test, so each gets its own parsed font. It is held
// through a shared pointer to const, the form in which these tests hand it to SetFont.
class TextTest : public ::testing::Test {
 protected:
  std::shared_ptr<const Font> font_ =
      std::make_shared<const Font>(ParseFdb(MakeFdb("F", kGlyphs)).Value());
};

TEST_F(TextTest, GlyphsComeFromTheCodeTableAndAdvancesScaleWithHeight) {
  Text text;
  text.SetFont(font_);
  text.SetHeight(40);  // 800 twips: em units × 800 / 1024
  text.SetColor({1, 2, 3, 128});
  text.AddUtf8String("AB \xC3\xA9");
  // Font, height and colour are set once before the string, so all its glyphs land in one run.
  ASSERT_EQ(text.Runs().size(), 1u);
  const auto& glyphs = text.Runs()[0].glyphs;
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[0].index, 1);
  // 600 × 800 / 1024 is 468.75 and rounds up to 469; B's 859.375 and the space's 234.375 round
  // down.
  EXPECT_EQ(glyphs[0].advance, 469);
  EXPECT_EQ(glyphs[1].index, 2);
  EXPECT_EQ(glyphs[1].advance, 859);
  EXPECT_EQ(glyphs[2].advance, 234);
  EXPECT_EQ(glyphs[3].index, 3);
  EXPECT_EQ(text.Runs()[0].height, 800);
}

TEST_F(TextTest, MissingCharactersAreSkippedAndRemembered) {
  Text text;
  text.AddUtf8String("before a font");
  text.SetFont(font_);
  text.AddUtf8String("AzB");
  // A string added before any font is counted and adds no run, so the only run below comes from
  // the second string.
  EXPECT_EQ(text.StringsWithoutFont(), 1);
  EXPECT_EQ(text.MissingCharacters(), U"z");
  ASSERT_EQ(text.Runs().size(), 1u);
  EXPECT_EQ(text.Runs()[0].glyphs.size(), 2u);
}

TEST_F(TextTest, MovieDefinesFontThenTextAndPlacesTheText) {
  auto text = std::make_shared<Text>();
  text->SetFont(font_);
  text->SetHeight(20);
  text->SetColor({255, 255, 255, 255});
  text->AddUtf8String("AB");
  // A colour change between strings starts a new run, which becomes the second text record.
  text->SetColor({0, 0, 0, 255});
  text->AddUtf8String("A?");
  ScratchDir dir;
  RecordingSinks sinks;
  Movie movie;
  movie.Add(text).Move(5, 25);
  // The same text is placed twice, yet the font and the text are each defined once.
  movie.Add(text);
  movie.NextFrame();
  const auto read = SaveAndRead(movie, dir, &sinks);
  EXPECT_EQ(sinks.warnings.size(), 1u);  // '?' is not in the font
  ASSERT_EQ(read.fonts.size(), 1u);
  ASSERT_EQ(read.texts.size(), 1u);
  const auto fontId = read.fonts.begin()->first;
  EXPECT_EQ(read.fonts.begin()->second.codes, (std::vector<std::uint16_t>{0x20, 0x41, 0x42, 0xE9}));
  // The text names the font by id, so the font must be defined first.
  EXPECT_EQ(read.definitionOrder, (std::vector<std::uint16_t>{fontId, read.texts.begin()->first}));
  const auto& t = read.texts.begin()->second;
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(t.records[0].fontId, fontId);
  EXPECT_EQ(t.records[0].height, 400);
  EXPECT_EQ(t.records[0].x, 0);
  EXPECT_EQ(t.records[0].rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(t.records[0].glyphs,
            (std::vector<std::pair<std::uint32_t, std::int32_t>>{{1, 234}, {2, 430}}));
  // At 400 twips A advances 234 and B 430, and 234 + 430 = 664.
  EXPECT_EQ(t.records[1].x, 664);  // the second string continues where the first ended
  EXPECT_EQ(t.records[1].rgba, (std::vector<std::uint8_t>{0, 0, 0, 255}));
  // The right edge is 664 plus 234 for the last A. Above the baseline y is negative: 900 × 400 /
  // 1024 is 351.56 and 124 × 400 / 1024 is 48.44, and both lose their fraction.
  EXPECT_EQ(t.bounds, (test::ReadRect{0, 898, -351, 48}));
  EXPECT_EQ(read.frames[0].placements[0].matrix->translateX, 100);
  EXPECT_EQ(read.frames[0].placements[0].matrix->translateY, 500);
}

TEST_F(TextTest, LongRunsAreSplitInto255GlyphRecords) {
  auto text = std::make_shared<Text>();
  text->SetFont(font_);
  text->SetHeight(1);
  // A text record counts its glyphs in one byte, so 300 glyphs need two records, of 255 and 45.
  text->AddUtf8String(std::string(300, 'A'));
  ScratchDir dir;
  Movie movie;
  movie.Add(text);
  const auto read = SaveAndRead(movie, dir);
  const auto& records = read.texts.begin()->second.records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].glyphs.size(), 255u);
  EXPECT_EQ(records[1].glyphs.size(), 45u);
  EXPECT_EQ(records[1].x, 255 * 12);  // 600 × 20 / 1024 rounds to 12 twips
}

}  // namespace
}  // namespace lumiframe::swf
