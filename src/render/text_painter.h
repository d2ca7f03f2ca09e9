// PaintText: a static text of the movie drawn from its embedded font's glyph outlines.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <utility>

#include "render/colour_effect.h"
#include "swf/text.h"

namespace lumiframe::render {

// Glyph outlines decoded from the fonts' glyph shapes, kept as cairo paths in em units, so each
// glyph is decoded once per run however many frames show it.
class GlyphCache {
 public:
  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The glyph's outline (1024 units to the em, y down, origin on the baseline); null for a glyph
  // the font lacks or cannot decode.
  const cairo_path_t* Outline(const swf::Font& font, std::uint16_t glyph);

 private:
  struct PathRelease {
    void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
  };
  std::map<std::pair<const swf::Font*, std::uint16_t>, std::unique_ptr<cairo_path_t, PathRelease>>
      outlines_;
};

// Fills each run's glyphs in its colour (through `effect`) at its height, from the text's origin
// on the baseline. The context's transformation maps the text's twips to the device. Leaves the
// context's state as it found it.
void PaintText(cairo_t* context, const swf::Text& text, const ColourEffect& effect,
               GlyphCache& glyphs);

}  // namespace lumiframe::render
