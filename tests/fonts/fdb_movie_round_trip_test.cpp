// The converter checked from outside: glyphs written to an FDB file, loaded by the movie writer,
// drawn in a saved movie and read back by the test SWF reader have FreeType's own outlines.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "fdb_layout.h"
#include "fonts/character_codes.h"
#include "fonts/fdb_font_converter.h"
#include "glyph_shape_reader.h"
#include "installed_fonts.h"
#include "scratch_directory.h"
#include "swf/font.h"
#include "swf/movie.h"
#include "swf/text.h"
#include "swf_reader.h"

namespace lumiframe::fonts {
namespace {

using test::Bounds;
using test::GlyphSegment;
using test::InstalledFont;
using test::PlanePoint;
using Polyline = std::vector<PlanePoint>;

// Every edge and curve walked in steps of at most kStep font units (measured along its control
// polygon), each contour as its own polyline.
constexpr double kStep = 2;

int StepsAlong(std::initializer_list<PlanePoint> polygon) {
  double length = 0;
  for (auto p = polygon.begin(); p + 1 != polygon.end(); ++p) {
    length += std::hypot(p[1].x - p->x, p[1].y - p->y);
  }
  return std::max(1, static_cast<int>(std::ceil(length / kStep)));
}

std::vector<Polyline> ShapePolylines(const std::vector<GlyphSegment>& segments) {
  std::vector<Polyline> lines;
  for (const GlyphSegment& s : segments) {
    const int steps =
        s.control ? StepsAlong({s.from, *s.control, s.to}) : StepsAlong({s.from, s.to});
    lines.push_back({});
    for (int i = 0; i <= steps; ++i) lines.back().push_back(s.At(static_cast<double>(i) / steps));
  }
  return lines;
}

double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  const double t =
      lengthSquared == 0
          ? 0
          : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The first point of `from` farther than tolerance from every polyline of `to`, if any.
// Neighbouring points lie near neighbouring segments, so each search starts where the last
// one succeeded.
std::optional<PlanePoint> PointAwayFrom(const std::vector<Polyline>& from,
                                        const std::vector<Polyline>& to, double tolerance) {
  std::vector<std::pair<PlanePoint, PlanePoint>> segments;
  for (const Polyline& line : to) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) segments.push_back({line[i], line[i + 1]});
  }
  if (segments.empty()) return std::nullopt;
  std::size_t last = 0;
  for (const Polyline& line : from) {
    for (PlanePoint p : line) {
      bool near = false;
      for (std::size_t k = 0; k < segments.size() && !near; ++k) {
        const std::size_t i = (last + k) % segments.size();
        near = DistanceToSegment(p, segments[i].first, segments[i].second) < tolerance;
        if (near) last = i;
      }
      if (!near) return p;
    }
  }
  return std::nullopt;
}

// FreeType's own view of a character's unhinted outline at an em of 1024, in font units.
class FreeTypeOutline {
 public:
  explicit FreeTypeOutline(const FaceMatch& match) {
    ok_ = FT_Init_FreeType(&library_) == 0 &&
          FT_New_Face(library_, match.file.c_str(), match.index, &face_) == 0 &&
          FT_Set_Pixel_Sizes(face_, 0, kEmUnits) == 0;
  }
  ~FreeTypeOutline() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  std::optional<Bounds> BoundsOf(char32_t character) const {
    if (!ok_ || FT_Load_Char(face_, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
      return std::nullopt;
    }
    FT_BBox box{};
    if (FT_Outline_Get_BBox(&face_->glyph->outline, &box) != 0) return std::nullopt;
    Bounds bounds;
    bounds.Add(box.xMin / 64.0, box.yMin / 64.0);
    bounds.Add(box.xMax / 64.0, box.yMax / 64.0);
    return bounds;
  }

  // The outline loaded by the last call of Of, walked in small steps.
  std::vector<Polyline> Polylines() const {
    std::vector<Polyline> lines;
    FT_Outline_Funcs walk{};
    walk.move_to = [](const FT_Vector* to, void* user) {
      static_cast<std::vector<Polyline>*>(user)->push_back({Units(to)});
      return 0;
    };
    walk.line_to = [](const FT_Vector* to, void* user) {
      auto& line = static_cast<std::vector<Polyline>*>(user)->back();
      line.push_back(Units(to));
      return 0;
    };
    walk.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* user) {
      auto& line = static_cast<std::vector<Polyline>*>(user)->back();
      const PlanePoint p0 = line.back(), p1 = Units(c), p2 = Units(to);
      const int steps = StepsAlong({p0, p1, p2});
      for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        line.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                        u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
      }
      return 0;
    };
    walk.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
      auto& line = static_cast<std::vector<Polyline>*>(user)->back();
      const PlanePoint p0 = line.back(), p1 = Units(c1), p2 = Units(c2), p3 = Units(to);
      const int steps = StepsAlong({p0, p1, p2, p3});
      for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
        line.push_back(
            {a * p0.x + b * p1.x + d * p2.x + e * p3.x, a * p0.y + b * p1.y + d * p2.y + e * p3.y});
      }
      return 0;
    };
    FT_Outline_Decompose(&face_->glyph->outline, &walk, &lines);
    return lines;
  }

 private:
  static PlanePoint Units(const FT_Vector* v) { return {v->x / 64.0, v->y / 64.0}; }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

struct RoundTripCase {
  const char* name;
  InstalledFont font;
  const char* caption;  // UTF-8; every character has an outline in the font
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// TrueType outlines (Latin, with kerning pairs, and Chinese) and a CFF one, whose cubic curves
// reach the file as quadratic ones.
const RoundTripCase kCases[] = {
    {"DejaVuSans", test::kDejaVuSans, "Quick brown fox, AV & 0123@gj%"},
    {"ArialAsLiberationSans", test::kArial, "Wavy Tiles: AVAT"},
    {"ChineseInWenQuanYi", test::kWenQuanYi, "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE5\xB9\x95 Ok"},
    {"CubicOutlinesOfCantarell", test::kCantarell, "Rounded Bowls: Sgo8&@"},
};

class FdbMovieRoundTrip : public testing::TestWithParam<RoundTripCase> {
 protected:
  test::ScratchDirectory directory_;
};

TEST_P(FdbMovieRoundTrip, GlyphsKeepFreeTypesOutlines) {
  const RoundTripCase& c = GetParam();
  const FontEngine& engine = test::SharedEngine();
  ASSERT_TRUE(test::IsInstalled(engine, c.font));
  const FontRequest request{c.font.request, false, false};
  const auto match = engine.Match(request);
  auto face = engine.OpenFace(request);
  ASSERT_TRUE(match.Ok() && face.Ok());

  // Converted and written as the caption preparation does.
  FdbFontConverter converter(*face.Value(), request);
  converter.AddText(c.caption);
  const auto fdbPath = directory_ / (std::string(c.font.request) + "_0_0.fdb");
  ASSERT_TRUE(converter.WriteFdb(fdbPath).Ok());

  // Loaded by the movie writer and drawn as a caption.
  std::vector<std::string> problems;
  const swf::Sinks sinks{[&](std::string_view m) { problems.emplace_back(m); },
                         [&](std::string_view m) { problems.emplace_back(m); }};
  const auto font = swf::LoadFdbFont(fdbPath, sinks);
  ASSERT_TRUE(font) << (problems.empty() ? "" : problems.front());
  auto text = std::make_shared<swf::Text>();
  text->SetFont(font);
  text->SetHeight(20);
  text->AddUtf8String(c.caption);
  EXPECT_TRUE(text->MissingCharacters().empty());
  swf::Movie movie;
  movie.Add(text);
  movie.NextFrame();
  const auto swfPath = directory_ / "caption.swf";
  ASSERT_TRUE(movie.Save(swfPath, sinks).Ok());
  EXPECT_TRUE(problems.empty()) << problems.front();

  // Read back apart from the writer: the font's codes and the text's glyphs.
  const auto read = lumiframe::test::ReadSwfFile(swfPath);
  ASSERT_TRUE(read.Ok()) << read.GetError().message;
  ASSERT_EQ(read.Value().fonts.size(), 1u);
  const auto& codes = read.Value().fonts.begin()->second.codes;
  EXPECT_EQ(codes, std::vector<std::uint16_t>(converter.Codes().begin(), converter.Codes().end()));
  ASSERT_EQ(read.Value().texts.size(), 1u);
  std::u16string drawn;
  for (const auto& record : read.Value().texts.begin()->second.records) {
    for (const auto& [index, advance] : record.glyphs) drawn.push_back(codes.at(index));
  }
  const auto captionCodes = CharacterCodes(c.caption);
  EXPECT_EQ(drawn, std::u16string(captionCodes.begin(), captionCodes.end()));

  // The glyph shapes as the movie carries them, each bounded like FreeType's outline.
  const auto swfBytes = test::ReadFileBytes(swfPath);
  const auto body =
      std::search(swfBytes.begin(), swfBytes.end(), font->body.begin(), font->body.end());
  ASSERT_NE(body, swfBytes.end()) << "the movie does not carry the loaded font's glyphs";
  std::vector<std::uint8_t> fdb = {'f', 'd', 'b', ' '};
  fdb.insert(fdb.end(), body, body + static_cast<std::ptrdiff_t>(font->body.size()));
  const auto layout = test::ReadFdbLayout(fdb);
  ASSERT_TRUE(layout.has_value());
  const FreeTypeOutline freeType(match.Value());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "character U+" << std::hex << codes[i]);
    EXPECT_EQ(layout->advances[i], face.Value()->Advance(codes[i]));
    const auto expected = freeType.BoundsOf(codes[i]);
    ASSERT_TRUE(expected.has_value());
    const auto segments = test::ReadGlyphSegments(layout->shapes[i]);
    ASSERT_TRUE(segments.has_value());
    if (codes[i] == u' ') {
      EXPECT_TRUE(segments->empty());  // a move and nothing drawn
      continue;
    }
    const Bounds actual = test::SegmentBounds(*segments);
    EXPECT_NEAR(actual.xMin, expected->xMin, 1);
    EXPECT_NEAR(actual.xMax, expected->xMax, 1);
    EXPECT_NEAR(actual.yMin, expected->yMin, 1);
    EXPECT_NEAR(actual.yMax, expected->yMax, 1);
    // And the whole outline, both ways: flooring to whole units moves a point by less than
    // sqrt(2), and the quadratic curves drawing a cubic stray by at most half a unit more.
    const auto shapeLines = ShapePolylines(*segments);
    const auto freeTypeLines = freeType.Polylines();
    constexpr double kTolerance = 2;
    if (const auto away = PointAwayFrom(shapeLines, freeTypeLines, kTolerance)) {
      ADD_FAILURE() << "the shape strays from FreeType's outline at (" << away->x << ", " << away->y
                    << ")";
    }
    if (const auto away = PointAwayFrom(freeTypeLines, shapeLines, kTolerance)) {
      ADD_FAILURE() << "the shape misses FreeType's outline at (" << away->x << ", " << away->y
                    << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FdbMovieRoundTrip, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumiframe::fonts
