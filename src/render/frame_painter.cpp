// Drawing the display lists of a playing movie.
#include "render/frame_painter.h"

#include <algorithm>

#include "render/shape_painter.h"
#include "swf/button.h"

namespace lumiframe::render {
namespace {

// A mask shows through where it is drawn at all, whatever its colours.
ColourEffect OpaqueWhite() {
  ColourEffect effect;
  // Zero multipliers discard the incoming colour and the offsets set each channel to 255, so Apply
  // turns even a transparent colour into opaque white.
  effect.mult = {0, 0, 0, 0};
  effect.add = {255, 255, 255, 255};
  return effect;
}

void ApplyMatrix(cairo_t* context, const swf::Matrix& m) {
  cairo_matrix_t matrix;
  // Translations go in as raw twips, twenty to a pixel, the unit that Paint's scale by
  // placement.scale / 20 sets up.
  cairo_matrix_init(&matrix, m.scaleX.ToReal(), m.rotateSkew0.ToReal(), m.rotateSkew1.ToReal(),
                    m.scaleY.ToReal(), m.translateX.raw, m.translateY.raw);
  cairo_transform(context, &matrix);
}

}  // namespace

// The smaller ratio keeps the whole stage inside the picture, and the space left over is split
// evenly. A 550 x 400 stage in an 1100 x 1000 picture gets scale min(2, 2.5) = 2, left 0 and top
// (1000 - 800) / 2 = 100. An empty stage gets the default placement, which avoids dividing by
// zero.
StagePlacement StagePlacement::Fit(double stageWidth, double stageHeight, int width, int height) {
  if (stageWidth <= 0 || stageHeight <= 0) return {};
  const double scale = std::min(width / stageWidth, height / stageHeight);
  return {scale, (width - stageWidth * scale) / 2, (height - stageHeight * scale) / 2};
}

base::Status FramePainter::Paint(cairo_t* context, const ClipInstance& root, swf::Rgb background,
                                 const swf::Rect& stage, const StagePlacement& placement) {
  // An error kept from the previous frame would otherwise be returned for this one.
  unreadable_.reset();
  cairo_save(context);
  cairo_set_source_rgb(context, 0, 0, 0);
  cairo_paint(context);
  cairo_translate(context, placement.left, placement.top);
  cairo_scale(context, placement.scale / 20, placement.scale / 20);
  cairo_rectangle(context, stage.xMin.raw, stage.yMin.raw, stage.xMax.raw - stage.xMin.raw,
                  stage.yMax.raw - stage.yMin.raw);
  cairo_clip(context);
  cairo_set_source_rgb(context, background.red / 255.0, background.green / 255.0,
                       background.blue / 255.0);
  cairo_paint(context);
  PaintItems(context, root.items, root.items.begin(), root.items.end(), Pass{});
  cairo_restore(context);
  if (unreadable_) return *unreadable_;
  return base::Done{};
}

void FramePainter::PaintItems(cairo_t* context, const std::map<int, ShownItem>& items,
                              std::map<int, ShownItem>::const_iterator begin,
                              std::map<int, ShownItem>::const_iterator end, const Pass& pass) {
  for (auto item = begin; item != end;) {
    if (!item->second.clipDepth) {
      PaintItem(context, item->second, pass);
      ++item;
      continue;
    }
    // The items above the mask up to its clip depth show only where the mask is drawn.
    const auto masked = std::next(item);
    // Depth order makes the masked items one run: a mask at depth 5 with clip depth 8 covers items
    // 6 to 8, and the loop goes on at 9. Searching no further than end keeps a nested mask within
    // the range of the one around it.
    const auto after = std::find_if(
        masked, end, [&](const auto& entry) { return entry.first > *item->second.clipDepth; });
    cairo_save(context);
    if (ClipToMask(context, item->second)) {
      PaintItems(context, items, masked, after, pass);
    } else {
      cairo_push_group(context);
      // A fresh Pass, not the caller's, so that the effect of the surrounding clips cannot thin
      // the mask. The items then go into a second group with the caller's pass, and cairo_mask
      // lets that group through by the mask's alpha.
      PaintItem(context, item->second, Pass{OpaqueWhite(), true});
      PatternHandle mask(cairo_pop_group(context));
      cairo_push_group(context);
      PaintItems(context, items, masked, after, pass);
      cairo_pop_group_to_source(context);
      cairo_mask(context, mask.get());
    }
    cairo_restore(context);
    item = after;
  }
}

// A mask of one shape with one fill is its fill's outline, which cairo can clip to directly:
// no picture of the mask and no compositing of the masked items, which a mask covering the
// whole stage in every frame would otherwise cost.
bool FramePainter::ClipToMask(cairo_t* context, const ShownItem& mask) {
  const auto* shape = std::get_if<std::shared_ptr<const swf::Shape>>(&mask.character);
  if (!shape || (*shape)->Fills().size() != 1) return false;
  cairo_matrix_t outside;
  cairo_get_matrix(context, &outside);
  ApplyMatrix(context, mask.matrix);
  cairo_new_path(context);
  AppendFillOutline(context, (*shape)->Records(), 1);
  // cairo keeps a path in device coordinates, so the outline stays where the mask's matrix put it,
  // while the masked items are again placed in their clip's own coordinates. The clipping lasts
  // until PaintItems restores the context.
  cairo_set_matrix(context, &outside);
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(context);
  return true;
}

void FramePainter::PaintItem(cairo_t* context, const ShownItem& item, const Pass& outer) {
  Pass pass = outer;
  // The item's own transform comes first, then the surrounding one. Inside a mask, item colours
  // are left out so that OpaqueWhite holds all the way down.
  if (item.colour && !outer.mask) pass.effect = ColourEffect::From(*item.colour).Then(outer.effect);
  cairo_save(context);
  ApplyMatrix(context, item.matrix);
  PaintCharacter(context, item.character, item.clip.get(), pass);
  cairo_restore(context);
}

void FramePainter::PaintCharacter(cairo_t* context, const swf::Character& character,
                                  const ClipInstance* clip, const Pass& pass) {
  const Lines lines = pass.mask ? Lines::kIgnored : Lines::kDrawn;
  base::Status painted = base::Done{};
  if (const auto* shape = std::get_if<std::shared_ptr<const swf::Shape>>(&character)) {
    painted = PaintShape(context, **shape, pass.effect, bitmaps_, lines);
  } else if (const auto* bitmap = std::get_if<std::shared_ptr<const swf::Bitmap>>(&character)) {
    painted = PaintShape(context, BitmapShapeOf(*bitmap), pass.effect, bitmaps_, lines);
  } else if (const auto* text = std::get_if<std::shared_ptr<const swf::Text>>(&character)) {
    PaintText(context, **text, pass.effect, glyphs_);
  } else if (const auto* button = std::get_if<std::shared_ptr<const swf::Button>>(&character)) {
    // Nobody points at it, so a button shows its up state, its records in the order added.
    for (const swf::ButtonRecord& record : (*button)->Records()) {
      if (record.states & swf::button_state::kUp) {
        PaintCharacter(context, record.character, nullptr, pass);
      }
    }
  } else if (clip) {
    PaintItems(context, clip->items, clip->items.begin(), clip->items.end(), pass);
  }
  // Later failures, nested ones included, do not replace the first, and painting goes on.
  if (!painted && !unreadable_) unreadable_ = painted.GetError();
}

// Keyed by the bitmap's address, so a picture's shape is built on its first use and kept. The
// reference stays valid as more are added, since std::map does not move its elements.
const swf::Shape& FramePainter::BitmapShapeOf(const std::shared_ptr<const swf::Bitmap>& bitmap) {
  auto found = bitmapShapes_.find(bitmap.get());
  if (found == bitmapShapes_.end()) {
    found = bitmapShapes_.emplace(bitmap.get(), swf::BitmapShape(bitmap)).first;
  }
  return found->second;
}

}  // namespace lumiframe::render
