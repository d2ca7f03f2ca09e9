// PaintText: a static text of the movie drawn from its embedded font's glyph outlines.
#include "render/text_painter.h"

#include "render/cairo_handles.h"
#include "render/shape_painter.h"
#include "swf/font.h"

namespace lumiframe::render {
namespace {

// A glyph's shape has one fill, the text's colour, as style 1.
constexpr swf::StyleIndex kGlyphFill = 1;

// The outline traced on a scratch context whose transformation is the identity, so the copied
// path holds em units. Null when the glyph cannot be decoded.
cairo_path_t* TraceOutline(const swf::Font& font, std::uint16_t glyph) {
  const auto records = swf::GlyphRecords(font, glyph);
  if (!records) return nullptr;
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  const ContextHandle scratch(cairo_create(surface.get()));
  AppendFillOutline(scratch.get(), *records, kGlyphFill);
  cairo_path_t* path = cairo_copy_path(scratch.get());
  if (path->status == CAIRO_STATUS_SUCCESS) return path;
  cairo_path_destroy(path);
  return nullptr;
}

// One glyph with its em square `scale` twips a unit and its origin at (x, 0).
void FillGlyph(cairo_t* context, const cairo_path_t* outline, double x, double scale) {
  cairo_save(context);
  cairo_translate(context, x, 0);
  cairo_scale(context, scale, scale);
  cairo_append_path(context, outline);
  cairo_restore(context);  // the path keeps its place on the device
  cairo_fill(context);
}

}  // namespace

GlyphCache::GlyphCache() = default;
GlyphCache::~GlyphCache() = default;

const cairo_path_t* GlyphCache::Outline(const swf::Font& font, std::uint16_t glyph) {
  const auto key = std::pair{&font, glyph};
  auto found = outlines_.find(key);
  // A glyph that cannot be decoded is remembered as null, so it too is decoded once.
  if (found == outlines_.end()) found = outlines_.emplace(key, TraceOutline(font, glyph)).first;
  return found->second.get();
}

void PaintText(cairo_t* context, const swf::Text& text, const ColourEffect& effect,
               GlyphCache& glyphs) {
  cairo_save(context);
  cairo_new_path(context);
  // Ruffle fills glyphs with the non-zero rule (unlike shapes), so overlapping contours of a
  // glyph stay solid, and draws each glyph on its own.
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
  for (const swf::TextRun& run : text.Runs()) {
    // A zero height shows nothing, and scaling by it would break the context.
    if (!run.font || run.height == 0) continue;
    const swf::Rgba colour = effect.Apply(run.colour);
    cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                          colour.alpha / 255.0);
    const double scale = static_cast<double>(run.height) / swf::kFontEmUnits;
    double x = run.x;
    for (const swf::TextGlyph& glyph : run.glyphs) {
      if (const cairo_path_t* outline = glyphs.Outline(*run.font, glyph.index)) {
        FillGlyph(context, outline, x, scale);
      }
      x += glyph.advance;
    }
  }
  cairo_restore(context);
}

}  // namespace lumiframe::render
