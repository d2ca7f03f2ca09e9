// PaintShape: one shape of the movie drawn with cairo.
#include "render/shape_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace lumiframe::render {
namespace {

struct Point {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend auto operator<=>(const Point&, const Point&) = default;
};

// A straight edge, or a quadratic one when it has a control point.
struct Edge {
  Point from;
  std::optional<Point> control;
  Point to;

  Edge Reversed() const { return {to, control, from}; }
};

using Contour = std::vector<Edge>;

// A shape's edges by style: each fill style's edges with its area on their right, and each line
// style's strokes (the edges drawn without lifting the pen or changing the line in between).
struct StyledEdges {
  std::vector<std::vector<Edge>> fills;
  std::vector<std::vector<Contour>> lines;
};

Edge NextEdge(const swf::ShapeRecord& record, Point pen) {
  if (const auto* line = std::get_if<swf::StraightEdgeRecord>(&record)) {
    return {pen, std::nullopt, {pen.x + line->dx, pen.y + line->dy}};
  }
  const auto& curve = std::get<swf::CurvedEdgeRecord>(record);
  const Point control{pen.x + curve.controlDx, pen.y + curve.controlDy};
  return {pen, control, {control.x + curve.anchorDx, control.y + curve.anchorDy}};
}

// An index that names no style of the shape selects none, as players read it.
std::optional<std::size_t> Slot(swf::StyleIndex index, std::size_t count) {
  if (index == 0 || index > count) return std::nullopt;
  return index - 1;
}

StyledEdges SortEdges(std::span<const swf::ShapeRecord> records, std::size_t fillCount,
                      std::size_t lineCount) {
  StyledEdges sorted{std::vector<std::vector<Edge>>(fillCount),
                     std::vector<std::vector<Contour>>(lineCount)};
  Point pen;
  swf::StyleIndex fill0 = 0, fill1 = 0, line = 0;
  bool strokeGoesOn = false;  // the next edge continues the last stroke of `line`
  for (const swf::ShapeRecord& record : records) {
    if (const auto* change = std::get_if<swf::StyleChangeRecord>(&record)) {
      if (change->moveTo) {
        pen = {change->moveTo->first.raw, change->moveTo->second.raw};
        strokeGoesOn = false;
      }
      fill0 = change->fill0.value_or(fill0);
      fill1 = change->fill1.value_or(fill1);
      if (change->line) {
        line = *change->line;
        strokeGoesOn = false;
      }
      continue;
    }
    const Edge edge = NextEdge(record, pen);
    pen = edge.to;
    if (const auto slot = Slot(fill1, fillCount)) sorted.fills[*slot].push_back(edge);
    if (const auto slot = Slot(fill0, fillCount)) sorted.fills[*slot].push_back(edge.Reversed());
    if (const auto slot = Slot(line, lineCount)) {
      auto& strokes = sorted.lines[*slot];
      if (!strokeGoesOn) strokes.emplace_back();
      strokes.back().push_back(edge);
      strokeGoesOn = true;
    }
  }
  return sorted;
}

// Edges by start point, each point's in reverse record order so the earliest comes off first.
using EdgesByStart = std::map<Point, std::vector<std::size_t>>;

std::optional<std::size_t> TakeUnusedEdge(EdgesByStart& starts, Point at,
                                          const std::vector<bool>& used) {
  const auto found = starts.find(at);
  if (found == starts.end()) return std::nullopt;
  auto& candidates = found->second;
  while (!candidates.empty() && used[candidates.back()]) candidates.pop_back();
  if (candidates.empty()) return std::nullopt;
  const std::size_t next = candidates.back();
  candidates.pop_back();
  return next;
}

// Links one fill's edges end to start (points match exactly, in whole units) into contours. A
// contour closes when it comes back to its start; one whose edges run out first stays open, and
// filling closes it with a straight line, as a player does with a broken outline.
std::vector<Contour> ChainContours(const std::vector<Edge>& edges) {
  EdgesByStart starts;
  for (std::size_t i = edges.size(); i-- > 0;) starts[edges[i].from].push_back(i);
  std::vector<bool> used(edges.size(), false);
  std::vector<Contour> contours;
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    Contour contour;
    for (std::optional<std::size_t> next = first; next;) {
      used[*next] = true;
      contour.push_back(edges[*next]);
      if (contour.back().to == contour.front().from) break;
      next = TakeUnusedEdge(starts, contour.back().to, used);
    }
    contours.push_back(std::move(contour));
  }
  return contours;
}

void AppendEdge(cairo_t* context, const Edge& edge) {
  if (!edge.control) {
    cairo_line_to(context, edge.to.x, edge.to.y);
    return;
  }
  // cairo draws cubic curves: the quadratic's control point taken two thirds of the way from each
  // end gives the same curve.
  const auto twoThirds = [](std::int64_t end, std::int64_t control) {
    return end + 2.0 / 3.0 * static_cast<double>(control - end);
  };
  const Point c = *edge.control;
  cairo_curve_to(context, twoThirds(edge.from.x, c.x), twoThirds(edge.from.y, c.y),
                 twoThirds(edge.to.x, c.x), twoThirds(edge.to.y, c.y), edge.to.x, edge.to.y);
}

void AppendContour(cairo_t* context, const Contour& contour) {
  cairo_move_to(context, contour.front().from.x, contour.front().from.y);
  for (const Edge& edge : contour) AppendEdge(context, edge);
  if (contour.back().to == contour.front().from) cairo_close_path(context);
}

void SetSolidSource(cairo_t* context, swf::Rgba colour) {
  cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                        colour.alpha / 255.0);
}

// Maps the surface's pixels onto the shape's twips: the surface covers the bitmap's own pixels
// (scaled when it is a sharper copy), which the fill's matrix then places. Null when nothing can
// be shown: an empty picture or a matrix that flattens it.
std::optional<cairo_matrix_t> PicturePlacement(const swf::FillStyle& fill,
                                               cairo_surface_t* pixels) {
  const int surfaceWidth = cairo_image_surface_get_width(pixels);
  const int surfaceHeight = cairo_image_surface_get_height(pixels);
  if (surfaceWidth <= 0 || surfaceHeight <= 0 || fill.bitmap->Width() <= 0 ||
      fill.bitmap->Height() <= 0) {
    return std::nullopt;
  }
  const swf::Matrix& m = fill.bitmapMatrix;
  cairo_matrix_t placement;
  cairo_matrix_init(&placement, m.scaleX.ToReal(), m.rotateSkew0.ToReal(), m.rotateSkew1.ToReal(),
                    m.scaleY.ToReal(), m.translateX.raw, m.translateY.raw);
  cairo_matrix_scale(&placement, static_cast<double>(fill.bitmap->Width()) / surfaceWidth,
                     static_cast<double>(fill.bitmap->Height()) / surfaceHeight);
  cairo_matrix_t inverse = placement;
  // A singular transformation would put the context in a lasting error state.
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return placement;
}

// The slow path: a copy of the picture with every pixel passed through the effect, for effects
// that change more than alpha. The channels are independent, so each gets a table of 256 values.
// Cairo keeps pixels premultiplied, so each is taken apart and put back together around it.
SurfaceHandle Recoloured(cairo_surface_t* pixels, const ColourEffect& effect) {
  const int width = cairo_image_surface_get_width(pixels);
  const int height = cairo_image_surface_get_height(pixels);
  SurfaceHandle copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  std::array<std::array<std::uint8_t, 256>, 4> table;
  for (int v = 0; v < 256; ++v) {
    const auto c = static_cast<std::uint8_t>(v);
    const swf::Rgba mapped = effect.Apply({c, c, c, c});
    table[0][v] = mapped.red;
    table[1][v] = mapped.green;
    table[2][v] = mapped.blue;
    table[3][v] = mapped.alpha;
  }
  // A picture without alpha leaves the top byte undefined.
  const bool opaque = cairo_image_surface_get_format(pixels) != CAIRO_FORMAT_ARGB32;
  cairo_surface_flush(pixels);
  const unsigned char* in = cairo_image_surface_get_data(pixels);
  unsigned char* out = cairo_image_surface_get_data(copy.get());
  const int inStride = cairo_image_surface_get_stride(pixels);
  const int outStride = cairo_image_surface_get_stride(copy.get());
  for (int y = 0; y < height; ++y) {
    const auto* inRow = reinterpret_cast<const std::uint32_t*>(in + y * inStride);
    auto* outRow = reinterpret_cast<std::uint32_t*>(out + y * outStride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = inRow[x];
      const std::uint32_t alpha = opaque ? 255 : pixel >> 24;
      const auto straight = [&](int shift) -> std::uint32_t {
        if (alpha == 0) return 0;
        // min: a channel above its alpha is not a valid premultiplied pixel; keep it in range.
        return std::min<std::uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha);
      };
      const std::uint32_t newAlpha = table[3][alpha];
      const auto premultiplied = [&](int channel, int shift) {
        return ((table[channel][straight(shift)] * newAlpha + 127) / 255) << shift;
      };
      outRow[x] = newAlpha << 24 | premultiplied(0, 16) | premultiplied(1, 8) | premultiplied(2, 0);
    }
  }
  cairo_surface_mark_dirty(copy.get());
  return copy;
}

// Fills the path with the picture, smoothed (as Ruffle samples a smoothed bitmap: linear
// filtering, clamped at the edges), or with nothing when the picture cannot be read.
base::Status FillWithBitmap(cairo_t* context, const swf::FillStyle& fill,
                            const ColourEffect& effect, BitmapSource& bitmaps) {
  base::Result<SharedSurface> read = bitmaps.Pixels(*fill.bitmap);
  const SharedSurface pixels = read ? std::move(read).Value() : nullptr;
  const auto placement = pixels ? PicturePlacement(fill, pixels.get()) : std::nullopt;
  const double alpha = effect.mult[3];
  const bool onlyAlpha = effect.OnlyScalesAlpha() && alpha >= 0 && alpha <= 1;
  const SurfaceHandle recoloured =
      placement && !onlyAlpha ? Recoloured(pixels.get(), effect) : nullptr;
  cairo_surface_t* shown = onlyAlpha ? pixels.get() : recoloured.get();
  if (!placement || !shown) {
    cairo_new_path(context);
    return read ? base::Status(base::Done{}) : base::Status(read.GetError());
  }
  cairo_save(context);
  cairo_clip(context);
  cairo_transform(context, &*placement);
  cairo_set_source_surface(context, shown, 0, 0);
  cairo_pattern_t* source = cairo_get_source(context);
  cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
  // Bilinear where the picture is enlarged or kept at its size; where a sharper copy is drawn
  // smaller it averages the pixels it covers instead of skipping some.
  cairo_pattern_set_filter(source, CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(context, onlyAlpha ? alpha : 1.0);
  cairo_restore(context);
  return base::Done{};
}

base::Status FillPath(cairo_t* context, const swf::FillStyle& fill, const ColourEffect& effect,
                      BitmapSource& bitmaps) {
  if (fill.bitmap) return FillWithBitmap(context, fill, effect, bitmaps);
  SetSolidSource(context, effect.Apply(fill.colour));
  cairo_fill(context);
  return base::Done{};
}

// Players draw no line thinner than one device pixel; a hairline (width 0) is exactly that. The
// scale is the one Ruffle gives line widths: the length of a transformed (1, 1) over √2.
double OneDevicePixel(cairo_t* context) {
  double dx = 1, dy = 1;
  cairo_user_to_device_distance(context, &dx, &dy);
  return std::sqrt(2.0) / std::hypot(dx, dy);
}

void StrokeLines(cairo_t* context, const std::vector<std::vector<Contour>>& lines,
                 const std::vector<swf::LineStyle>& styles, const ColourEffect& effect) {
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  const double onePixel = OneDevicePixel(context);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SetSolidSource(context, effect.Apply(styles[i].colour));
    cairo_set_line_width(context, std::max<double>(styles[i].width.raw, onePixel));
    // Each stroke on its own, as Ruffle draws them, so translucent ones that cross blend twice.
    for (const Contour& stroke : lines[i]) {
      AppendContour(context, stroke);
      cairo_stroke(context);
    }
  }
}

}  // namespace

base::Status PaintShape(cairo_t* context, const swf::Shape& shape, const ColourEffect& effect,
                        BitmapSource& bitmaps, Lines lines) {
  base::Status painted = base::Done{};
  const StyledEdges edges = SortEdges(shape.Records(), shape.Fills().size(), shape.Lines().size());
  cairo_save(context);
  cairo_new_path(context);
  // Ruffle fills the shapes of DefineShape3 (which has no winding flag) even-odd; each style's
  // fill is one path, in the order of the styles, and lines come after all fills.
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  for (std::size_t i = 0; i < edges.fills.size(); ++i) {
    if (edges.fills[i].empty()) continue;
    for (const Contour& contour : ChainContours(edges.fills[i])) AppendContour(context, contour);
    base::Status filled = FillPath(context, shape.Fills()[i], effect, bitmaps);
    if (!filled && painted) painted = std::move(filled);
  }
  if (lines == Lines::kDrawn) StrokeLines(context, edges.lines, shape.Lines(), effect);
  cairo_restore(context);
  return painted;
}

void AppendFillOutline(cairo_t* context, std::span<const swf::ShapeRecord> records,
                       swf::StyleIndex fill) {
  if (fill == 0) return;
  const StyledEdges edges = SortEdges(records, fill, 0);
  for (const Contour& contour : ChainContours(edges.fills[fill - 1])) {
    AppendContour(context, contour);
  }
}

}  // namespace lumiframe::render
