// Tests of PaintText and GlyphCache with a real font: DejaVu Sans converted to FDB at test time,
// as captions are, and drawn on a small white canvas.
#include "render/text_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "argb_pixels.h"
#include "fonts/fdb_font_converter.h"
#include "fonts/font_engine.h"
#include "render/cairo_handles.h"
#include "swf/bit_writer.h"
#include "swf/font.h"
#include "swf/text.h"

namespace lumiframe::render {
namespace {

constexpr double kEmPixels = 100;  // the text's height: glyph units × 100 / 1024 pixels
constexpr double kOriginX = 20, kBaseline = 110;

// The box around a glyph's points (control points included), in canvas pixels.
struct Box {
  double left, top, right, bottom;
  double CentreX() const { return (left + right) / 2; }
  double CentreY() const { return (top + bottom) / 2; }
};

Box GlyphBox(const std::vector<swf::ShapeRecord>& records) {
  std::int64_t x = 0, y = 0;
  std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  const auto include = [&] {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  for (const swf::ShapeRecord& record : records) {
    if (const auto* change = std::get_if<swf::StyleChangeRecord>(&record)) {
      if (!change->moveTo) continue;
      x = change->moveTo->first.raw, y = change->moveTo->second.raw;
    } else if (const auto* line = std::get_if<swf::StraightEdgeRecord>(&record)) {
      x += line->dx, y += line->dy;
    } else {
      const auto& curve = std::get<swf::CurvedEdgeRecord>(record);
      x += curve.controlDx, y += curve.controlDy;
      include();
      x += curve.anchorDx, y += curve.anchorDy;
    }
    include();
  }
  const double unit = kEmPixels / swf::kFontEmUnits;
  return {kOriginX + left * unit, kBaseline + top * unit, kOriginX + right * unit,
          kBaseline + bottom * unit};
}

class TextPainting : public testing::Test {
 protected:
  // Converting needs fontconfig's configuration, which takes a while to load: once for all.
  static void SetUpTestSuite() {
    auto engine = fonts::FontEngine::Create();
    if (!engine) return;
    const fonts::FontRequest request{"DejaVu Sans", false, false};
    const auto match = engine.Value().Match(request);
    auto face = engine.Value().OpenFace(request);
    if (!match || match.Value().family != "DejaVu Sans" || !face) return;
    fonts::FdbFontConverter converter(*face.Value(), request);
    converter.AddText("IO");
    auto font = swf::ParseFdb(converter.FdbBytes());
    if (font) font_ = std::make_shared<const swf::Font>(std::move(font).Value());
  }
  static void TearDownTestSuite() { font_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(font_) << "DejaVu Sans is not installed (Debian package fonts-dejavu-core)";
  }

  // The string at the canvas's origin on its baseline, in black unless told otherwise.
  void Paint(const std::string& string, const ColourEffect& effect = {},
             swf::Rgba colour = {0, 0, 0, 255}) {
    swf::Text text;
    text.SetFont(textFont_);
    text.SetHeight(kEmPixels);
    text.SetColor(colour);
    text.AddUtf8String(string);
    cairo_t* context = context_.get();
    cairo_scale(context, 1.0 / 20, 1.0 / 20);
    cairo_translate(context, kOriginX * 20, kBaseline * 20);
    PaintText(context, text, effect, glyphs_);
  }

  Box BoxOf(char32_t character) const {
    return GlyphBox(swf::GlyphRecords(*font_, *font_->GlyphIndex(character)).value());
  }

  // 0 for white, 255 for black.
  int InkAt(double x, double y) const {
    return 255 - Pixel(static_cast<int>(x), static_cast<int>(y))[1];
  }

  // Red, green and blue of the pixel.
  std::array<int, 3> Pixel(int x, int y) const { return RgbAt(surface_.get(), x, y); }

  static std::shared_ptr<const swf::Font> font_;
  std::shared_ptr<const swf::Font> textFont_ = font_;  // the font Paint sets the text in
  SurfaceHandle surface_{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 140)};
  ContextHandle context_{[this] {
    cairo_t* context = cairo_create(surface_.get());
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    return context;
  }()};
  GlyphCache glyphs_;
};

std::shared_ptr<const swf::Font> TextPainting::font_;

TEST_F(TextPainting, GlyphIsInkedInsideItsOutlineOnly) {
  Paint("I");
  const Box box = BoxOf(U'I');
  ASSERT_GT(box.right - box.left, 5);  // a stem some pixels wide, standing on the baseline
  ASSERT_NEAR(box.bottom, kBaseline, 1);
  EXPECT_EQ(InkAt(box.CentreX(), box.CentreY()), 255);
  EXPECT_EQ(InkAt(box.CentreX(), box.top + 1), 255);
  for (const auto& [x, y] : {std::pair{box.left - 2, box.CentreY()},
                             {box.right + 2, box.CentreY()},
                             {box.CentreX(), box.top - 2},
                             {box.CentreX(), box.bottom + 2}}) {
    SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
    EXPECT_EQ(InkAt(x, y), 0);
  }
}

TEST_F(TextPainting, CounterOfARoundGlyphStaysEmpty) {
  Paint("O");
  const Box box = BoxOf(U'O');
  EXPECT_EQ(InkAt(box.CentreX(), box.CentreY()), 0);
  EXPECT_EQ(InkAt(box.left + 4, box.CentreY()), 255);  // the curved ring around it
  EXPECT_EQ(InkAt(box.CentreX(), box.bottom - 4), 255);
  EXPECT_EQ(InkAt(box.left + 2, box.top + 2), 0);  // outside the curve, inside the box
}

TEST_F(TextPainting, EachGlyphStartsWhereTheLastOneAdvancedTo) {
  Paint("II");
  const Box box = BoxOf(U'I');
  const double advance = font_->advances[*font_->GlyphIndex(U'I')] * kEmPixels / 1024;
  EXPECT_EQ(InkAt(box.CentreX() + advance, box.CentreY()), 255);
  EXPECT_EQ(InkAt(box.right + 2, box.CentreY()), 0);  // the gap between them
}

TEST_F(TextPainting, ColourPassesThroughTheEffectAndTheContextIsLeftAsFound) {
  cairo_set_fill_rule(context_.get(), CAIRO_FILL_RULE_EVEN_ODD);
  Paint("I", ColourEffect{{0.5, 1, 1, 1}, {0, 0, 10, 0}}, {200, 100, 50, 255});
  const Box box = BoxOf(U'I');
  EXPECT_EQ(Pixel(static_cast<int>(box.CentreX()), static_cast<int>(box.CentreY())),
            (std::array{100, 100, 60}));
  EXPECT_EQ(cairo_get_fill_rule(context_.get()), CAIRO_FILL_RULE_EVEN_ODD);
  EXPECT_EQ(cairo_status(context_.get()), CAIRO_STATUS_SUCCESS);
}

// A font whose one glyph ('X', an em wide) is two overlapping squares wound the same way: 600
// units on a side, the second moved 300 up and to the right.
std::shared_ptr<const swf::Font> OverlappingSquaresFont() {
  swf::BitWriter glyph;
  glyph.WriteUnsigned(1, 4);  // fill bits
  glyph.WriteUnsigned(0, 4);  // line bits
  for (const auto& [x, y] : {std::pair{0, 0}, {300, -300}}) {
    glyph.WriteUnsigned(x == 0 ? 0b000101 : 0b000001, 6);  // a move, the first with fill1
    glyph.WriteUnsigned(12, 5);
    glyph.WriteSigned(x, 12);
    glyph.WriteSigned(y, 12);
    if (x == 0) glyph.WriteUnsigned(1, 1);
    for (const auto& [dx, dy] : {std::pair{0, -600}, {600, 0}, {0, 600}, {-600, 0}}) {
      glyph.WriteUnsigned(0b11'1010'1, 7);  // straight, 12 bits, general
      glyph.WriteSigned(dx, 12);
      glyph.WriteSigned(dy, 12);
    }
  }
  glyph.WriteUnsigned(0, 6);
  glyph.Align();
  const std::vector<std::uint8_t> shape = std::move(glyph).Take();
  swf::BitWriter body;
  body.WriteU8(0);  // flags: narrow offsets
  body.WriteU8(0);  // language
  body.WriteU8(0);  // no name
  body.WriteU16(1);
  body.WriteU16(4);  // the glyph follows the two offsets
  body.WriteU16(static_cast<std::uint16_t>(4 + shape.size()));
  body.WriteBytes(shape);
  swf::Font font;
  font.body = std::move(body).Take();
  font.codes = {'X'};
  font.advances = {1024};
  return std::make_shared<const swf::Font>(std::move(font));
}

// Ruffle fills glyphs non-zero, so where a glyph's contours overlap it stays inked.
TEST_F(TextPainting, OverlappingContoursOfAGlyphStayFilled) {
  textFont_ = OverlappingSquaresFont();
  Paint("X");
  const double unit = kEmPixels / swf::kFontEmUnits;
  EXPECT_EQ(InkAt(kOriginX + 450 * unit, kBaseline - 450 * unit), 255);  // both squares
  EXPECT_EQ(InkAt(kOriginX + 150 * unit, kBaseline - 150 * unit), 255);  // the first only
  EXPECT_EQ(InkAt(kOriginX + 750 * unit, kBaseline - 150 * unit), 0);    // neither
}

TEST_F(TextPainting, CacheDecodesEachGlyphOnce) {
  const std::uint16_t glyph = *font_->GlyphIndex(U'O');
  const cairo_path_t* outline = glyphs_.Outline(*font_, glyph);
  ASSERT_NE(outline, nullptr);
  EXPECT_GT(outline->num_data, 0);
  EXPECT_EQ(glyphs_.Outline(*font_, glyph), outline);
  const swf::Font copy = *font_;  // another font, though equal
  EXPECT_NE(glyphs_.Outline(copy, glyph), outline);
  EXPECT_EQ(glyphs_.Outline(*font_, 999), nullptr);  // past the font's glyphs
}

}  // namespace
}  // namespace lumiframe::render
