// Tests of the FreeType and fontconfig font engine on installed fonts: face lookup and
// substitution, synthesised styles, outlines, advances, metrics and kerning at a 1024 em.
#include "fonts/font_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/temporary_directory.h"
#include "installed_fonts.h"
#include "outline_bounds.h"

namespace lumiframe::fonts {
namespace {

using test::ControlBox;
using test::InstalledFont;
using test::SharedEngine;

// Checks the engine against real font files, with expected numbers worked out from the fonts'
// design units at a 1024 em. The tests of lookup ask the shared engine which file a request
// matches and which styles must be synthesised, while the face tests open a font through a fixture
// and compare what it reports. Since a missing family is replaced rather than refused, tests that
// depend on a particular font first check that it is installed. One test builds a separate engine
// from its own configuration, changing the process environment for a moment.
class FontEngineFinds : public testing::TestWithParam<InstalledFont> {};

TEST_P(FontEngineFinds, TheFontTheTestsUse) {
  EXPECT_TRUE(test::IsInstalled(SharedEngine(), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Installed, FontEngineFinds,
                         testing::Values(test::kDejaVuSans, test::kArial, test::kTimesNewRoman,
                                         test::kWenQuanYi, test::kCantarell));

// Drops the directory, which differs between systems, so that tests can compare the name alone.
std::string FileName(const FaceMatch& match) { return match.file.filename().string(); }

// The family has a file with both styles, so the match must choose it and leave both synthesis
// flags off. A flag set here would embolden or slant a face that already has the style.
TEST(FontEngine, BoldAndItalicPickTheFamilysOwnFaces) {
  ASSERT_TRUE(test::IsInstalled(SharedEngine(), test::kDejaVuSans));
  const auto match = SharedEngine().Match({"DejaVu Sans", true, true});
  ASSERT_TRUE(match.Ok()) << match.GetError().message;
  EXPECT_EQ(FileName(match.Value()), "DejaVuSans-BoldOblique.ttf");
  EXPECT_FALSE(match.Value().emboldened);
  EXPECT_FALSE(match.Value().slanted);
}

// The first pair of flags is what the request asks for, the second what the engine must add by
// itself. Cantarell asked for bold and italic gives emboldened false and slanted true, because
// only the italic is lacking.
struct SynthesisCase {
  InstalledFont font;
  bool bold, italic;
  bool emboldened, slanted;
};

class FontEngineSynthesis : public testing::TestWithParam<SynthesisCase> {};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in
// failure messages. A request for neither style prints the family name alone.
void PrintTo(const SynthesisCase& c, std::ostream* os) {
  *os << c.font.request << (c.bold ? " bold" : "") << (c.italic ? " italic" : "");
}

TEST_P(FontEngineSynthesis, DrawsOnlyTheStylesTheFaceLacks) {
  const SynthesisCase& c = GetParam();
  ASSERT_TRUE(test::IsInstalled(SharedEngine(), c.font));
  const auto match = SharedEngine().Match({c.font.request, c.bold, c.italic});
  ASSERT_TRUE(match.Ok()) << match.GetError().message;
  EXPECT_EQ(match.Value().emboldened, c.emboldened);
  EXPECT_EQ(match.Value().slanted, c.slanted);
}

// WenQuanYi Micro Hei has one regular face; Cantarell has bold weights but no italic.
INSTANTIATE_TEST_SUITE_P(Styles, FontEngineSynthesis,
                         testing::Values(SynthesisCase{test::kWenQuanYi, false, false, false,
                                                       false},
                                         SynthesisCase{test::kWenQuanYi, true, false, true, false},
                                         SynthesisCase{test::kWenQuanYi, false, true, false, true},
                                         SynthesisCase{test::kWenQuanYi, true, true, true, true},
                                         SynthesisCase{test::kCantarell, true, false, false, false},
                                         SynthesisCase{test::kCantarell, true, true, false, true}));

TEST(FontEngine, FaceThatIsNotInstalledIsSubstituted) {
  const auto match = SharedEngine().Match({"No Such Face Lumiframe", false, false});
  ASSERT_TRUE(match.Ok()) << match.GetError().message;
  EXPECT_FALSE(match.Value().file.empty());
  // The match reports the family actually found, which is how a caller can tell that a
  // substitution took place.
  EXPECT_NE(match.Value().family, "No Such Face Lumiframe");
  EXPECT_TRUE(SharedEngine().OpenFace({"No Such Face Lumiframe"}).Ok());
}

TEST(FontEngine, FamilyNamesAreSortedAndDistinct) {
  const auto families = SharedEngine().FamilyNames();
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  // Looking at neighbours finds every duplicate only because the list is sorted, which the line
  // above checks.
  EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
  EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans"), families.end());
}

// An engine that loads this configuration file instead of the system's.
base::Result<FontEngine> CreateWithConfig(const std::filesystem::path& config) {
  const char* previous = std::getenv("FONTCONFIG_FILE");
  // Copied before setenv runs, since changing the variable may invalidate the pointer from getenv.
  // The optional also keeps an unset variable apart from one set to an empty string.
  const std::optional<std::string> saved =
      previous ? std::optional<std::string>(previous) : std::nullopt;
  // This changes the environment of the whole process, so no other thread may read it meanwhile.
  // The variable is put back before the result is returned, even when Create fails, or engines
  // created later would load this configuration too.
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  auto engine = FontEngine::Create();
  if (saved) {
    setenv("FONTCONFIG_FILE", saved->c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  return engine;
}

// A fontconfig configuration of its own over four installed files: one scanned under an "@" name,
// one as if it were a Type 1 font. The TrueType and the CFF family remain.
TEST(FontEngine, FamilyNamesLeaveOutFormatsTheConverterCannotTakeAndVerticalNames) {
  // Declared before the engine and so destroyed after it: the links, configuration and cache
  // outlast the engine that uses them.
  auto folder = base::TemporaryDirectory::Create("lumiframe-font-list-");
  ASSERT_TRUE(folder.Ok()) << folder.GetError().message;
  const std::filesystem::path fonts = folder.Value().Path() / "fonts";
  std::filesystem::create_directory(fonts);
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Cantarell"}) {
    const auto match = SharedEngine().Match({family});
    // A successful match is not enough, because a substitute also succeeds; the family name has to
    // be the one asked for.
    ASSERT_TRUE(match.Ok() && match.Value().family == family) << family << " is not installed";
    std::filesystem::create_symlink(match.Value().file, fonts / match.Value().file.filename());
  }
  const std::filesystem::path config = folder.Value().Path() / "fonts.conf";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the engine loads it. The cache directory inside the folder keeps the results of these
  // altered scans out of the usual font cache.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                        << "<dir>" << fonts.string() << "</dir>\n"
                        << "<cachedir>" << (folder.Value().Path() / "cache").string()
                        << "</cachedir>\n"
                        << R"(<match target="scan"><test name="family"><string>DejaVu Serif</string>
  </test><edit name="family" mode="assign"><string>@DejaVu Serif</string></edit></match>
<match target="scan"><test name="family"><string>DejaVu Sans Mono</string></test>
  <edit name="fontformat" mode="assign"><string>Type 1</string></edit></match>
</fontconfig>
)";
  auto engine = CreateWithConfig(config);
  ASSERT_TRUE(engine.Ok()) << engine.GetError().message;
  // The environment has been restored by now, so the names must come from the configuration loaded
  // at creation. Of the four families, the one renamed with "@" and the one marked Type 1 are
  // gone.
  EXPECT_EQ(engine.Value().FamilyNames(), (std::vector<std::string>{"Cantarell", "DejaVu Sans"}));
}

class FreeTypeFaceTest : public testing::Test {
 protected:
  // Returns null after recording a failure, because the fatal ASSERT macros can't be used in a
  // function that returns a value. Each caller therefore asserts the pointer before using it.
  std::unique_ptr<FontFace> Open(const InstalledFont& font, bool bold = false,
                                 bool italic = false) {
    EXPECT_TRUE(test::IsInstalled(SharedEngine(), font));
    auto face = SharedEngine().OpenFace({font.request, bold, italic});
    EXPECT_TRUE(face.Ok()) << face.GetError().message;
    return face.Ok() ? std::move(face).Value() : nullptr;
  }
};

TEST_F(FreeTypeFaceTest, SpaceHasNoContoursButAnAdvance) {
  const auto face = Open(test::kDejaVuSans);
  ASSERT_TRUE(face);
  // Equality with an empty outline also requires that the optional holds a value, so a glyph that
  // could not be loaded would not pass as a blank one.
  EXPECT_EQ(face->Outline(U' '), GlyphOutline{});
  // 651 * 1024 / 2048 is 325.5, which shows that advances are rounded to whole units, here
  // upwards.
  EXPECT_EQ(face->Advance(U' '), 326);  // 651 of 2048 design units
}

TEST_F(FreeTypeFaceTest, LetterIsScaledToTheEm) {
  const auto face = Open(test::kDejaVuSans);
  ASSERT_TRUE(face);
  const auto outline = face->Outline(U'A');
  ASSERT_TRUE(outline.has_value());
  EXPECT_EQ(outline->size(), 2u);       // outside and the counter
  EXPECT_EQ(face->Advance(U'A'), 701);  // 1401 of 2048 design units
  const auto box = ControlBox(*outline);
  EXPECT_DOUBLE_EQ(box.xMin, 8);    // 16 design units
  EXPECT_DOUBLE_EQ(box.xMax, 692);  // 1384
  EXPECT_DOUBLE_EQ(box.yMin, 0);
  // The half unit survives: unlike advances, outline points are not rounded to whole units.
  EXPECT_DOUBLE_EQ(box.yMax, 746.5);  // 1493
}

struct MetricsCase {
  InstalledFont font;
  FontMetrics metrics;
};

class FreeTypeFaceMetrics : public FreeTypeFaceTest,
                            public testing::WithParamInterface<MetricsCase> {};

void PrintTo(const MetricsCase& c, std::ostream* os) { *os << c.font.request; }

// The Windows ascent and descent, and the line gap beyond them as the external leading.
TEST_P(FreeTypeFaceMetrics, AreTheWindowsMetricsAtTheEm) {
  const auto face = Open(GetParam().font);
  ASSERT_TRUE(face);
  // Compared field by field so that a failure tells which metric is off.
  const FontMetrics metrics = face->Metrics();
  EXPECT_EQ(metrics.ascent, GetParam().metrics.ascent);
  EXPECT_EQ(metrics.descent, GetParam().metrics.descent);
  EXPECT_EQ(metrics.leading, GetParam().metrics.leading);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FreeTypeFaceMetrics,
                         testing::Values(MetricsCase{test::kDejaVuSans, {951, 242, 0}},
                                         MetricsCase{test::kArial, {927, 217, 34}}));

TEST_F(FreeTypeFaceTest, KerningComesFromTheFontsPairs) {
  const auto face = Open(test::kArial);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Kerning(U'A', U'V'), -76);  // -152 of 2048 design units
  // A pair without a kerning entry gives zero, the same answer as a font without a kerning table
  // below.
  EXPECT_EQ(face->Kerning(U'A', U'A'), 0);
  const auto cjk = Open(test::kWenQuanYi);
  ASSERT_TRUE(cjk);
  EXPECT_EQ(cjk->Kerning(U'A', U'V'), 0);  // no kerning table
}

TEST_F(FreeTypeFaceTest, CharacterTheFontLacksGetsTheReplacementGlyph) {
  const auto face = Open(test::kDejaVuSans);
  ASSERT_TRUE(face);
  // A lacking character still gives an outline, not an empty optional. Two such characters must
  // share the same outline and a letter must differ from it, which shows that it is one common
  // replacement glyph.
  const auto missing = face->Outline(U'\u0378');  // unassigned
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->empty());
  EXPECT_EQ(face->Outline(U'\u0379'), missing);
  EXPECT_NE(face->Outline(U'A'), missing);
}

TEST_F(FreeTypeFaceTest, ChineseCharacterHasItsOutline) {
  const auto face = Open(test::kWenQuanYi);
  ASSERT_TRUE(face);
  const auto outline = face->Outline(U'\u4E2D');
  ASSERT_TRUE(outline.has_value());
  EXPECT_FALSE(outline->empty());
  EXPECT_EQ(face->Advance(U'\u4E2D'), 1024);
}

TEST_F(FreeTypeFaceTest, SynthesisedBoldIsWiderByItsStrength) {
  const auto regular = Open(test::kWenQuanYi);
  // The font has no bold face, so asking for bold makes the engine embolden the regular one; both
  // outlines come from the same design.
  const auto bold = Open(test::kWenQuanYi, true);
  ASSERT_TRUE(regular && bold);
  // 1024 / 24 is 42.67, hence 43. The advance must grow by exactly this much, while the width of
  // the outline may differ by a unit.
  constexpr int kStrength = 43;  // a 24th of the em, rounded
  EXPECT_EQ(bold->Advance(U'l'), regular->Advance(U'l') + kStrength);
  const auto thin = ControlBox(regular->Outline(U'l').value());
  const auto thick = ControlBox(bold->Outline(U'l').value());
  EXPECT_NEAR(thick.Width() - thin.Width(), kStrength, 1);
}

TEST_F(FreeTypeFaceTest, SynthesisedItalicLeansToTheRight) {
  const auto upright = Open(test::kCantarell);
  const auto slanted = Open(test::kCantarell, false, true);
  ASSERT_TRUE(upright && slanted);
  // Slanting moves points sideways but must leave the spacing of the text alone.
  EXPECT_EQ(slanted->Advance(U'I'), upright->Advance(U'I'));
  const auto straight = ControlBox(upright->Outline(U'I').value());
  const auto leaning = ControlBox(slanted->Outline(U'I').value());
  // x grows by 0.2126 of y: the top of the stem (a plain bar) moves right by
  // that share of its height.
  EXPECT_NEAR(leaning.xMax - straight.xMax, 0.2126 * straight.yMax, 1);
  EXPECT_NEAR(leaning.xMin, straight.xMin, 1);  // the stem stands on the baseline
}

}  // namespace
}  // namespace lumiframe::fonts
