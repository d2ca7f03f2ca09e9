// FramePainter: a playing movie's display lists drawn into a picture of any size.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "base/result.h"
#include "render/bitmap_source.h"
#include "render/clip_instance.h"
#include "render/text_painter.h"
#include "swf/shape.h"

namespace lumiframe::render {

// Where the stage lands in the picture: scaled uniformly to fit, centred, the rest black.
struct StagePlacement {
  double scale = 1;
  double left = 0;
  double top = 0;

  static StagePlacement Fit(double stageWidth, double stageHeight, int width, int height);
};

class FramePainter {
 public:
  explicit FramePainter(BitmapSource& bitmaps) : bitmaps_(bitmaps) {}

  // Paints the picture black, the stage in the background colour, and the root's items on it:
  // each placed by its matrix inside its clip's, coloured by its colour transform and those
  // around it, and the items a mask reaches clipped to the mask's shape. A picture that cannot be
  // read is drawn as nothing, and the first one's failure is returned.
  base::Status Paint(cairo_t* context, const ClipInstance& root, swf::Rgb background,
                     const swf::Rect& stage, const StagePlacement& placement);

 private:
  // A mask is drawn in one colour and without its lines, as players use only its fills' area.
  struct Pass {
    ColourEffect effect;
    bool mask = false;
  };
  void PaintItems(cairo_t* context, const std::map<int, ShownItem>& items,
                  std::map<int, ShownItem>::const_iterator begin,
                  std::map<int, ShownItem>::const_iterator end, const Pass& pass);
  bool ClipToMask(cairo_t* context, const ShownItem& mask);
  void PaintItem(cairo_t* context, const ShownItem& item, const Pass& outer);
  void PaintCharacter(cairo_t* context, const swf::Character& character, const ClipInstance* clip,
                      const Pass& pass);
  const swf::Shape& BitmapShapeOf(const std::shared_ptr<const swf::Bitmap>& bitmap);

  BitmapSource& bitmaps_;
  std::optional<base::Error> unreadable_;  // the first picture of this frame that could not be read
  GlyphCache glyphs_;
  std::map<const swf::Bitmap*, swf::Shape> bitmapShapes_;
};

}  // namespace lumiframe::render
