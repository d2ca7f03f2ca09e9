// Tests of PaintShape: shapes drawn on a small white canvas and read back pixel by pixel.
#include "render/shape_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <ostream>

#include "argb_pixels.h"

namespace lumiframe::render {
namespace {

constexpr swf::Rgba kRed{255, 0, 0, 255};
constexpr swf::Rgba kGreen{0, 255, 0, 255};
constexpr swf::Rgba kBlue{0, 0, 255, 255};
constexpr swf::Rgba kBlack{0, 0, 0, 255};

struct Pixel {
  int red, green, blue;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};
constexpr Pixel kWhitePixel{255, 255, 255};
constexpr Pixel kRedPixel{255, 0, 0};

void PrintTo(const Pixel& p, std::ostream* os) {
  *os << "rgb(" << p.red << ", " << p.green << ", " << p.blue << ")";
}

testing::AssertionResult Near(const Pixel& actual, const Pixel& expected, int tolerance = 1) {
  const int off =
      std::max({std::abs(actual.red - expected.red), std::abs(actual.green - expected.green),
                std::abs(actual.blue - expected.blue)});
  if (off <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "got rgb(" << actual.red << ", " << actual.green << ", " << actual.blue << ")";
}

// An opaque white image whose context draws a shape's twips at `scale` device pixels a pixel.
class Canvas {
 public:
  explicit Canvas(int size, double scale = 1)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)),
        context_(cairo_create(surface_.get())) {
    cairo_set_source_rgb(Context(), 1, 1, 1);
    cairo_paint(Context());
    cairo_scale(Context(), scale / 20, scale / 20);
  }

  cairo_t* Context() const { return context_.get(); }

  Pixel At(int x, int y) const {
    const auto [red, green, blue] = RgbAt(surface_.get(), x, y);
    return {red, green, blue};
  }

  // How many device pixels of ink a column holds: a black line's width across it.
  double InkDownColumn(int x) const {
    double ink = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface_.get()); ++y) {
      ink += (255 - At(x, y).red) / 255.0;
    }
    return ink;
  }

  bool IsBlank() const {
    const int size = cairo_image_surface_get_width(surface_.get());
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (At(x, y) != kWhitePixel) return false;
      }
    }
    return true;
  }

 private:
  SurfaceHandle surface_;
  ContextHandle context_;
};

// Hands out one fixed surface, or one failure, for every bitmap.
class FixedBitmaps : public BitmapSource {
 public:
  explicit FixedBitmaps(base::Result<SharedSurface> pixels = SharedSurface())
      : pixels_(std::move(pixels)) {}
  base::Result<SharedSurface> Pixels(const swf::Bitmap&) override { return pixels_; }

 private:
  base::Result<SharedSurface> pixels_;
};

void Paint(const Canvas& canvas, const swf::Shape& shape, const ColourEffect& effect = {}) {
  FixedBitmaps none;
  EXPECT_TRUE(PaintShape(canvas.Context(), shape, effect, none));
}

void Square(swf::Shape& shape, double x, double y, double size, bool clockwise) {
  shape.MovePenTo(x, y);
  if (clockwise) {
    shape.DrawLineTo(x + size, y);
    shape.DrawLineTo(x + size, y + size);
    shape.DrawLineTo(x, y + size);
  } else {
    shape.DrawLineTo(x, y + size);
    shape.DrawLineTo(x + size, y + size);
    shape.DrawLineTo(x + size, y);
  }
  shape.DrawLineTo(x, y);
}

TEST(PaintShape, FillsTheSideOfTheEdgesTheStyleIsOn) {
  const struct {
    const char* name;
    bool rightFill;
    bool clockwise;
  } cases[] = {{"right fill, clockwise", true, true},
               {"left fill, counter-clockwise", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    swf::Shape shape;
    const swf::StyleIndex red = shape.AddSolidFill(kRed);
    c.rightFill ? shape.SetRightFill(red) : shape.SetLeftFill(red);
    Square(shape, 5, 5, 10, c.clockwise);
    Canvas canvas(20);
    Paint(canvas, shape);
    EXPECT_EQ(canvas.At(5, 5), kRedPixel);
    EXPECT_EQ(canvas.At(14, 14), kRedPixel);
    EXPECT_EQ(canvas.At(4, 10), kWhitePixel);
    EXPECT_EQ(canvas.At(15, 10), kWhitePixel);
  }
}

// An inner square cuts a hole however it is drawn: Ruffle fills DefineShape3 shapes even-odd, so
// even an inner contour wound like the outer one (which non-zero would fill) stays empty.
TEST(PaintShape, InnerContourCutsAHole) {
  const struct {
    const char* name;
    bool innerClockwise;
    bool innerRightFill;
  } cases[] = {{"wound against the outer one", false, true},
               {"wound like the outer one", true, true},
               {"with the fill on its outside", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    swf::Shape shape;
    const swf::StyleIndex red = shape.AddSolidFill(kRed);
    shape.SetRightFill(red);
    Square(shape, 2, 2, 16, true);
    shape.SetRightFill(c.innerRightFill ? red : 0);
    shape.SetLeftFill(c.innerRightFill ? 0 : red);
    Square(shape, 6, 6, 8, c.innerClockwise);
    Canvas canvas(20);
    Paint(canvas, shape);
    EXPECT_EQ(canvas.At(10, 10), kWhitePixel);
    EXPECT_EQ(canvas.At(3, 10), kRedPixel);
    EXPECT_EQ(canvas.At(16, 16), kRedPixel);
  }
}

// Two styles meeting on one edge (left fill one, right fill the other), as drawing tools write
// adjoining areas: each side's edges link into its own closed contour.
TEST(PaintShape, StylesSharingAnEdgeFillBothSides) {
  swf::Shape shape;
  const swf::StyleIndex red = shape.AddSolidFill(kRed);
  const swf::StyleIndex blue = shape.AddSolidFill(kBlue);
  shape.SetRightFill(red);
  shape.MovePenTo(10, 2);
  shape.DrawLineTo(10, 18);  // the shared edge: red on its right (west), blue on its left
  shape.SetLeftFill(blue);
  shape.DrawLineTo(10, 2);
  shape.SetLeftFill(0);
  shape.SetRightFill(red);
  shape.MovePenTo(10, 18);
  shape.DrawLineTo(2, 18);
  shape.DrawLineTo(2, 2);
  shape.DrawLineTo(10, 2);
  shape.SetRightFill(blue);
  shape.DrawLineTo(18, 2);
  shape.DrawLineTo(18, 18);
  shape.DrawLineTo(10, 18);
  Canvas canvas(20);
  Paint(canvas, shape);
  EXPECT_EQ(canvas.At(5, 10), kRedPixel);
  EXPECT_EQ(canvas.At(9, 10), kRedPixel);
  EXPECT_EQ(canvas.At(10, 10), (Pixel{0, 0, 255}));
  EXPECT_EQ(canvas.At(15, 10), (Pixel{0, 0, 255}));
  EXPECT_EQ(canvas.At(19, 10), kWhitePixel);
}

// Fills are painted in the order of their styles, whatever the order of their edges, and lines
// after every fill.
TEST(PaintShape, PaintsFillsInStyleOrderThenLines) {
  swf::Shape shape;
  const swf::StyleIndex red = shape.AddSolidFill(kRed);
  const swf::StyleIndex blue = shape.AddSolidFill(kBlue);
  shape.SetRightFill(blue);
  Square(shape, 8, 8, 10, true);
  shape.SetRightFill(red);
  Square(shape, 2, 2, 10, true);
  shape.SetRightFill(0);
  shape.SetLine(2, kGreen);
  shape.MovePenTo(0, 10);
  shape.DrawLineTo(20, 10);
  Canvas canvas(20);
  Paint(canvas, shape);
  EXPECT_EQ(canvas.At(4, 4), kRedPixel);
  EXPECT_EQ(canvas.At(10, 11), (Pixel{0, 0, 255}));  // where the squares overlap
  EXPECT_EQ(canvas.At(10, 9), (Pixel{0, 255, 0}));
}

// A circle's eight quadratic curves: a point between the circle and the octagon through its
// anchors is inside, one between the circle and the polygon through its control points outside.
TEST(PaintShape, FillsCurvesAsCurves) {
  swf::Shape shape;
  shape.SetRightFill(shape.AddSolidFill(kRed));
  shape.MovePenTo(100, 100);
  shape.DrawCircle(80);
  Canvas canvas(200);
  Paint(canvas, shape);
  const double between = std::numbers::pi / 8;  // halfway between two anchors
  const auto at = [&](double radius) {
    return canvas.At(static_cast<int>(100 + radius * std::cos(between)),
                     static_cast<int>(100 + radius * std::sin(between)));
  };
  EXPECT_EQ(canvas.At(100, 100), kRedPixel);
  EXPECT_EQ(at(77), kRedPixel);      // the octagon reaches 73.9
  EXPECT_EQ(at(83.5), kWhitePixel);  // the control polygon reaches 86.6
  EXPECT_EQ(canvas.At(3, 3), kWhitePixel);
}

// A line is at least one device pixel wide at any scale: a hairline (width 0) exactly that.
TEST(PaintShape, LinesAreAtLeastOneDevicePixelWide) {
  const struct {
    const char* name;
    double width;  // pixels of the shape
    double scale;  // device pixels a shape pixel
    double ink;    // device pixels across the line
  } cases[] = {{"hairline", 0, 1, 1},
               {"hairline enlarged", 0, 3, 1},
               {"hairline reduced", 0, 0.5, 1},
               {"thin line", 0.2, 1, 1},
               {"thin line enlarged", 0.2, 3, 1},
               {"thick line", 4, 1, 4},
               {"thick line enlarged", 4, 3, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    swf::Shape shape;
    shape.SetLine(c.width, kBlack);
    const double middle = 30.5 / c.scale;  // the middle of a row of device pixels
    shape.MovePenTo(0, middle);
    shape.DrawLineTo(60 / c.scale, middle);
    Canvas canvas(60, c.scale);
    Paint(canvas, shape);
    EXPECT_NEAR(canvas.InkDownColumn(30), c.ink, 0.05);
  }
}

TEST(PaintShape, LinesHaveRoundCaps) {
  swf::Shape shape;
  shape.SetLine(10, kBlack);
  shape.MovePenTo(15, 15);
  shape.DrawLineTo(25, 15);
  Canvas canvas(30);
  Paint(canvas, shape);
  EXPECT_EQ(canvas.At(11, 15), (Pixel{0, 0, 0}));  // within the cap's radius past the end
  EXPECT_EQ(canvas.At(10, 10), kWhitePixel);       // but not in the corner a square cap has
  EXPECT_EQ(canvas.At(9, 15), kWhitePixel);
}

TEST(PaintShape, ColoursPassThroughTheEffect) {
  const ColourEffect halfAlpha{{1, 1, 1, 0.5}, {}};
  const ColourEffect scaleRedAndBlue{{0.5, 1, 0.25, 1}, {}};
  const struct {
    const char* name;
    swf::Rgba colour;
    ColourEffect effect;
    bool line;
    Pixel expected;
  } cases[] = {
      {"alpha halved over white", kRed, halfAlpha, false, {255, 128, 128}},
      {"colour multipliers", {255, 255, 255, 255}, scaleRedAndBlue, false, {128, 255, 64}},
      {"line colour", {255, 255, 255, 255}, scaleRedAndBlue, true, {128, 255, 64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    swf::Shape shape;
    if (c.line) {
      shape.SetLine(8, c.colour);
      shape.MovePenTo(0, 10);
      shape.DrawLineTo(20, 10);
    } else {
      shape.SetRightFill(shape.AddSolidFill(c.colour));
      Square(shape, 0, 0, 20, true);
    }
    Canvas canvas(20);
    Paint(canvas, shape, c.effect);
    EXPECT_TRUE(Near(canvas.At(10, 10), c.expected));
  }
}

TEST(PaintShape, EmptyShapeDrawsNothing) {
  Canvas canvas(10);
  Paint(canvas, swf::Shape{});
  EXPECT_TRUE(canvas.IsBlank());
}

TEST(PaintShape, LeavesTheContextAsItFoundIt) {
  Canvas canvas(20);
  cairo_t* context = canvas.Context();
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
  cairo_set_line_width(context, 7);
  cairo_set_source_rgb(context, 0, 1, 0);
  cairo_matrix_t before;
  cairo_get_matrix(context, &before);
  swf::Shape shape;
  shape.SetRightFill(shape.AddSolidFill(kRed));
  shape.SetLine(0, kBlue);
  Square(shape, 2, 2, 10, true);
  Paint(canvas, shape);
  cairo_matrix_t after;
  cairo_get_matrix(context, &after);
  EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_get_fill_rule(context), CAIRO_FILL_RULE_WINDING);
  EXPECT_EQ(cairo_get_line_width(context), 7);
  EXPECT_EQ(std::vector<double>({before.xx, before.yy, before.x0, before.y0}),
            std::vector<double>({after.xx, after.yy, after.x0, after.y0}));
  double red, green, blue, alpha;
  EXPECT_EQ(cairo_pattern_get_rgba(cairo_get_source(context), &red, &green, &blue, &alpha),
            CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(std::vector<double>({red, green, blue}), std::vector<double>({0, 1, 0}));
}

// A 2×2 picture of red, green / blue, black: each colour a block of `block` pixels, with the
// given alpha (premultiplied as cairo keeps it).
SharedSurface Quadrants(int block, double alpha = 1) {
  SharedSurface surface =
      ShareSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * block, 2 * block));
  const ContextHandle context(cairo_create(surface.get()));
  const swf::Rgba colors[] = {kRed, kGreen, kBlue, kBlack};
  for (int i = 0; i < 4; ++i) {
    cairo_set_source_rgba(context.get(), colors[i].red / 255.0, colors[i].green / 255.0,
                          colors[i].blue / 255.0, alpha);
    cairo_rectangle(context.get(), i % 2 * block, i / 2 * block, block, block);
    cairo_fill(context.get());
  }
  return surface;
}

class BitmapFill : public testing::Test {
 protected:
  // The 2×2 bitmap drawn ten times enlarged on a 30-pixel canvas, its pixels from `pixels`.
  Canvas Painted(SharedSurface pixels, const ColourEffect& effect = {}) {
    Canvas canvas(30, 10);
    FixedBitmaps bitmaps(std::move(pixels));
    EXPECT_TRUE(PaintShape(canvas.Context(), swf::BitmapShape(bitmap_), effect, bitmaps));
    return canvas;
  }

  std::shared_ptr<const swf::Bitmap> bitmap_ =
      std::make_shared<const swf::Bitmap>("picture.jpg", 1000, 2, 2);
};

// The picture covers exactly the bitmap's area, whether its surface has the bitmap's size or is
// a sharper copy twice as large.
TEST_F(BitmapFill, CoversTheBitmapsArea) {
  for (int block : {1, 2}) {
    SCOPED_TRACE(block);
    const Canvas canvas = Painted(Quadrants(block));
    EXPECT_TRUE(Near(canvas.At(2, 2), kRedPixel));
    EXPECT_TRUE(Near(canvas.At(17, 2), {0, 255, 0}));
    EXPECT_TRUE(Near(canvas.At(2, 17), {0, 0, 255}));
    EXPECT_TRUE(Near(canvas.At(17, 17), {0, 0, 0}));
    const Pixel middle = canvas.At(10, 10);  // smoothed where the four colours meet
    EXPECT_TRUE(middle.red > 30 && middle.red < 225 && middle.green > 30 && middle.green < 225);
    EXPECT_EQ(canvas.At(22, 5), kWhitePixel);
    EXPECT_EQ(canvas.At(5, 22), kWhitePixel);
  }
}

TEST_F(BitmapFill, PassesThroughTheEffect) {
  const struct {
    const char* name;
    double pictureAlpha;
    ColourEffect effect;
    Pixel expected;  // where red was, over white
  } cases[] = {
      {"alpha only", 1, {{1, 1, 1, 0.5}, {}}, {255, 128, 128}},
      {"colour added", 1, {{1, 1, 1, 1}, {0, 0, 255, 0}}, {255, 0, 255}},
      // Blue is added to the picture's own colour, not its premultiplied value.
      {"colour added to translucent pixels", 0.5, {{1, 1, 1, 1}, {0, 0, 255, 0}}, {255, 128, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Canvas canvas = Painted(Quadrants(1, c.pictureAlpha), c.effect);
    EXPECT_TRUE(Near(canvas.At(2, 2), c.expected));
  }
}

// A picture the movie left out fills nothing; so does one that cannot be read, which is told.
TEST_F(BitmapFill, PictureLeftOutOrUnreadableFillsNothing) {
  EXPECT_TRUE(Painted(nullptr).IsBlank());
  Canvas canvas(30, 10);
  FixedBitmaps unreadable(base::MakeError(base::ErrorKind::kIo, "cannot open picture.jpg"));
  const base::Status painted =
      PaintShape(canvas.Context(), swf::BitmapShape(bitmap_), {}, unreadable);
  ASSERT_FALSE(painted);
  EXPECT_EQ(painted.GetError().message, "cannot open picture.jpg");
  EXPECT_TRUE(canvas.IsBlank());
}

}  // namespace
}  // namespace lumiframe::render
