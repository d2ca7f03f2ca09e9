// Tests of captions: font records and their files, the ten-caption limit, placement, colours,
// failed fonts, and the clean-up of the font files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/temporary_directory.h"
#include "builder/caption_fonts.h"
#include "builder_test_support.h"

namespace lumiframe::builder {
namespace {

// Captions take depths upwards from here, one each, so ten of them fill 3006 to 3015, above the
// slide picture at 1006.
constexpr int kFirstCaptionDepth = 3006;

// The content goes into the XML as it is, so callers must pass text that needs no escaping.
std::string Caption(const std::string& content, const std::string& attributes = "") {
  return "<Text Content=\"" + content + "\" " + attributes + "/>";
}

std::string Texts(const std::vector<std::string>& captions) {
  std::string out = "<Texts>";
  for (const auto& caption : captions) out += caption;
  return out + "</Texts>";
}

// A set makes the comparison independent of the order in which the folder lists its entries.
std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The caption placements of a frame, in depth order.
std::vector<test::ReadPlacement> CaptionsIn(const test::ReadFrame& frame) {
  std::vector<test::ReadPlacement> out;
  for (const auto& p : frame.placements) {
    // A placement may come without a character, and such a one brings no caption onto the stage,
    // so it is left out. Callers can therefore read characterId from each result without checking
    // it.
    if (p.depth >= kFirstCaptionDepth && p.characterId) out.push_back(p);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.depth < b.depth; });
  return out;
}

// Gives each test a font folder of its own, build options that point to it, and a list of the
// messages received. Tests describe a movie with Movie, build it, then look at the captions in a
// frame and follow them to their text and font.
class CaptionTest : public BuilderTest {
 protected:
  CaptionTest() {
    auto folder = base::TemporaryDirectory::Create("lumiframe-caption-test-");
    EXPECT_TRUE(folder.Ok());
    folder_.emplace(std::move(folder).Value());
    // Points into the optional below, which is filled once and keeps its address for the life of
    // the test.
    options_.temporaryDirectory = &*folder_;
    options_.message = [this](std::string_view text) { messages_.emplace_back(text); };
  }

  // One slide of a second at 15 frames per second for each element, captions given.
  std::string Movie(const std::vector<std::string>& slideTexts) {
    // The slides all show the same picture file, so they differ only in their captions.
    const std::string picture = WritePicture();
    std::string slides;
    for (const auto& texts : slideTexts) {
      slides += Slide(picture, "Time=\"0\"", "Time=\"100\"", texts);
    }
    return "<Movie><Slides>" + slides + "</Slides></Movie>";
  }

  // Builds, listing the font folder at the first slide's progress call, when the fonts exist.
  test::ReadMovie BuildListingFonts(const std::string& description) {
    // Step 1 comes before the slides and step 2 after the first one. By then the font files of the
    // whole movie exist, those of later slides included, and the end of the build deletes them.
    StepProgress progress(0, [&](int step) {
      if (step == 2) filesDuringBuild_ = FileNames(folder_->Path());
    });
    return Build(description, options_, &progress);
  }

  // Follows a caption from its placement to its text and from the text's first record to the font.
  // The lookups with at() throw if a link is missing, which fails the test.
  static const test::ReadFont& FontOf(const test::ReadMovie& movie,
                                      const test::ReadPlacement& placement) {
    const auto& text = movie.texts.at(*placement.characterId);
    return movie.fonts.at(*text.records.at(0).fontId);
  }

  // Declared before the options, so it outlives the pointer they hold to it.
  std::optional<base::TemporaryDirectory> folder_;
  BuildOptions options_;
  std::vector<std::string> messages_;
  std::set<std::string> filesDuringBuild_;
};

// Turns UTF-16 text into the list of character codes in which a font record is read back.
std::vector<std::uint16_t> Codes(std::u16string text) { return {text.begin(), text.end()}; }

// Only "True" with a capital letter makes a caption bold, so "bc" on the second slide joins the
// regular font. That font then covers a, b and c for both slides, and the bold one covers x and y.
TEST_F(CaptionTest, OneRecordAndOneFilePerFaceAndStyle) {
  const auto movie = BuildListingFonts(Movie({
      Texts({Caption("ab", "FontName=\"Verdana\""),
             Caption("xy", "FontName=\"Verdana\" Bold=\"True\"")}),
      Texts({Caption("bc", "FontName=\"Verdana\" Bold=\"true\"")}),
  }));
  EXPECT_EQ(filesDuringBuild_, (std::set<std::string>{"Verdana_0_0.fdb", "Verdana_0_1.fdb"}));
  ASSERT_EQ(movie.fonts.size(), 2u);
  const auto first = CaptionsIn(movie.frames.at(0));
  ASSERT_EQ(first.size(), 2u);
  const auto& regular = FontOf(movie, first[0]);
  const auto& bold = FontOf(movie, first[1]);
  EXPECT_EQ(regular.name, "Verdana");
  EXPECT_EQ(regular.codes, Codes(u"abc"));  // both regular captions' characters, once each
  EXPECT_EQ(regular.flags & 0x03, 0);
  EXPECT_EQ(bold.codes, Codes(u"xy"));
  // The lowest flag bit marks bold. The mask also takes in the bit next to it, which must stay
  // clear here.
  EXPECT_EQ(bold.flags & 0x03, 0x01);
}

// Two of the file names differ only in case, so the three files can stand side by side only where
// the file system tells case apart.
TEST_F(CaptionTest, FaceNamesThatDifferInCaseAreSeparateFonts) {
  const auto movie = BuildListingFonts(Movie({Texts({
      Caption("a", "FontName=\"Verdana\""),
      Caption("b", "FontName=\"verdana\" Italic=\"True\""),
      Caption("c", "FontName=\"VERDANA\" Italic=\"True\""),
  })}));
  EXPECT_EQ(filesDuringBuild_,
            (std::set<std::string>{"Verdana_0_0.fdb", "verdana_1_0.fdb", "VERDANA_1_0.fdb"}));
  EXPECT_EQ(movie.fonts.size(), 3u);
  EXPECT_EQ(CaptionsIn(movie.frames.at(0)).size(), 3u);
}

// A to L makes twelve captions. K and L are missing from the stage and also from the font, whose
// characters end at J.
TEST_F(CaptionTest, OnlyTheFirstTenCaptionsOfASlideAreConvertedAndPlaced) {
  std::vector<std::string> captions;
  for (char c = 'A'; c <= 'L'; ++c) captions.push_back(Caption(std::string(1, c)));
  const auto movie = Build(Movie({Texts(captions)}), options_);
  const auto placed = CaptionsIn(movie.frames.at(0));
  ASSERT_EQ(placed.size(), 10u);
  for (std::size_t k = 0; k < placed.size(); ++k) {
    EXPECT_EQ(placed[k].depth, kFirstCaptionDepth + static_cast<int>(k));
  }
  EXPECT_EQ(FontOf(movie, placed[0]).codes, Codes(u"ABCDEFGHIJ"));
}

// A pixel is 20 twips and the baseline is YPos plus Size: 40 + 12 = 52 pixels gives 1040, and the
// height of 12 gives 240. Left out, the attributes count as 5, 5 and 20; text that is no number
// counts as 0.
TEST_F(CaptionTest, TheBaselineLiesSizePixelsBelowThePosition) {
  struct Case {
    const char* name;
    std::string attributes;
    std::int32_t x, y, height;  // twips
  };
  const Case cases[] = {
      {"given", "XPos=\"5\" YPos=\"5\" Size=\"20\"", 100, 500, 400},
      {"defaults", "", 100, 500, 400},
      {"other", "XPos=\"30\" YPos=\"40\" Size=\"12\"", 600, 1040, 240},
      {"not numbers", "XPos=\"x\" YPos=\"y\" Size=\"big\"", 0, 0, 0},
      {"hostile", "XPos=\"-99999999999\" YPos=\"99999999999\" Size=\"99999999999\"", -20 * 1000000,
       0, 65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto movie = Build(Movie({Texts({Caption("Hi", c.attributes)})}), options_);
    const auto placed = CaptionsIn(movie.frames.at(0));
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].depth, kFirstCaptionDepth);
    // The matrix is optional in what is read back, so this must hold before the lines below use
    // it.
    ASSERT_TRUE(placed[0].matrix);
    if (std::string(c.name) == "hostile") continue;  // only that it builds and reads back
    EXPECT_EQ(placed[0].matrix->translateX, c.x);
    EXPECT_EQ(placed[0].matrix->translateY, c.y);
    EXPECT_EQ(movie.texts.at(*placed[0].characterId).records.at(0).height, c.height);
  }
}

// Captions are placed in document order and a higher depth is drawn on top, so the shadow has to
// be written first. It lies one pixel right of and below its caption, which is 20 twips each way.
TEST_F(CaptionTest, AShadowLiesUnderItsCaptionAndBothUnderALaterCaption) {
  const auto movie = Build(Movie({Texts({
                               Caption("Sun", "Color=\"#000000\" XPos=\"11\" YPos=\"21\""),
                               Caption("Sun", "Color=\"#FFFF00\" XPos=\"10\" YPos=\"20\""),
                               Caption("Sea", "XPos=\"10\" YPos=\"60\""),
                           })}),
                           options_);
  const auto placed = CaptionsIn(movie.frames.at(0));
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].depth, 3006);
  EXPECT_EQ(placed[1].depth, 3007);
  EXPECT_EQ(placed[2].depth, 3008);
  EXPECT_EQ(placed[0].matrix->translateX - placed[1].matrix->translateX, 20);
  EXPECT_EQ(placed[0].matrix->translateY - placed[1].matrix->translateY, 20);
}

// A missing hash sign or a missing digit gives white. With the right length, each pair of digits
// is read on its own and reading stops at the first bad one, so "1G" counts as 1. Alpha is 255 in
// each case.
TEST_F(CaptionTest, ColoursAreHashAndSixHexDigitsOrWhite) {
  struct Case {
    std::string attributes;
    std::vector<std::uint8_t> rgba;
  };
  const Case cases[] = {
      {"Color=\"#00ff00\"", {0, 255, 0, 255}},    {"Color=\"#00FF00\"", {0, 255, 0, 255}},
      {"Color=\"00ff00\"", {255, 255, 255, 255}}, {"", {255, 255, 255, 255}},
      {"Color=\"#00ff0\"", {255, 255, 255, 255}}, {"Color=\"#1G0000\"", {1, 0, 0, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    const auto movie = Build(Movie({Texts({Caption("Hi", c.attributes)})}), options_);
    const auto placed = CaptionsIn(movie.frames.at(0));
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(movie.texts.at(*placed[0].characterId).records.at(0).rgba, c.rgba);
  }
}

TEST_F(CaptionTest, AFontThatFailsStopsTheSlidesLaterCaptions) {
  // A folder where the font file should go makes the file impossible to write.
  std::filesystem::create_directory(folder_->Path() / "Broken_0_0.fdb");
  // "one" is placed before the failure. "three" is dropped although its font is the same as that
  // of "one", and "four" shows that the next slide starts afresh.
  const auto movie =
      Build(Movie({
                Texts({Caption("one"), Caption("two", "FontName=\"Broken\""), Caption("three")}),
                Texts({Caption("four")}),
            }),
            options_);
  EXPECT_EQ(CaptionsIn(movie.frames.at(0)).size(), 1u);
  // A slide's first frame carries a label with the slide's number, which is how the second slide
  // is found.
  const auto& secondSlide = *std::find_if(movie.frames.begin(), movie.frames.end(), [](auto& f) {
    return std::find(f.labels.begin(), f.labels.end(), "Slide_2") != f.labels.end();
  });
  EXPECT_EQ(CaptionsIn(secondSlide).size(), 1u);
  ASSERT_FALSE(messages_.empty());
  EXPECT_NE(messages_[0].find("SWF-GEN-ERROR:"), std::string::npos);
}

// Each frame is checked, not just the one expected, so the removal may come neither early nor a
// second time. It belongs to the first frame of the next slide, which lets the captions stay for
// the whole of their own.
TEST_F(CaptionTest, CaptionsLeaveTheStageAfterTheSlidesLastFrame) {
  const auto movie = Build(Movie({Texts({Caption("a"), Caption("b")}), ""}), options_);
  for (std::size_t i = 0; i < movie.frames.size(); ++i) {
    const auto& frame = movie.frames[i];
    const bool secondSlide =
        std::find(frame.labels.begin(), frame.labels.end(), "Slide_2") != frame.labels.end();
    const bool removed =
        std::find(frame.removals.begin(), frame.removals.end(), 3006) != frame.removals.end();
    EXPECT_EQ(removed, secondSlide) << "frame " << i;
  }
}

// Covers both forms: no Texts element at all, and one that is empty.
TEST_F(CaptionTest, ASlideWithoutTextsHasNoCaptionsAndTheMovieNoFonts) {
  const auto movie = Build(Movie({"", "<Texts/>"}), options_);
  EXPECT_TRUE(movie.fonts.empty());
  EXPECT_TRUE(movie.texts.empty());
}

// The four bytes are one character above U+FFFF, which does not fit a 16-bit font code. It becomes
// a single U+FFFD, not two halves, so the font holds two codes and the text two glyphs.
TEST_F(CaptionTest, CharactersBeyondSixteenBitsDrawTheReplacementGlyph) {
  const auto movie = Build(Movie({Texts({Caption("a\xF0\x9F\x98\x80")})}), options_);
  const auto placed = CaptionsIn(movie.frames.at(0));
  ASSERT_EQ(placed.size(), 1u);
  const auto& font = FontOf(movie, placed[0]);
  ASSERT_EQ(font.codes, Codes(u"a\uFFFD"));
  const auto& glyphs = movie.texts.at(*placed[0].characterId).records.at(0).glyphs;
  ASSERT_EQ(glyphs.size(), 2u);
  // The first member of a glyph entry is its index in the font, and U+FFFD comes second in the
  // list of codes.
  EXPECT_EQ(glyphs[1].first, 1u);  // the glyph of U+FFFD
}

TEST_F(CaptionTest, NoFontFileOutlivesTheBuildEvenAStoppedOne) {
  const std::string description =
      Movie({Texts({Caption("a", "FontName=\"Verdana\"")}), Texts({Caption("b")})});
  // Stops before the slides, after the first and after the second, so the clean-up is checked on
  // each way out of the build.
  for (int stopAt : {1, 2, 3}) {
    SCOPED_TRACE(stopAt);
    std::set<std::string> during;
    StepProgress progress(stopAt, [&](int step) {
      // StepProgress calls this before it asks the stop, so the listing is also made when the stop
      // falls on step 2.
      if (step == 2) during = FileNames(folder_->Path());
    });
    Build(description, options_, &progress);
    // A build stopped at step 1 never gets to step 2, so nothing was listed. The two files
    // otherwise expected are Verdana's and the default font's.
    if (stopAt > 1) {
      EXPECT_EQ(during.size(), 2u);
    }
    // Only the files go. The folder belongs to the fixture and stays.
    EXPECT_TRUE(FileNames(folder_->Path()).empty());
  }
}

TEST_F(CaptionTest, WithoutACallersFolderTheBuildMakesAndRemovesItsOwn) {
  const char* previous = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer from getenv.
  const std::string saved = previous ? previous : "";
  const auto root = dir_ / "tmp";
  std::filesystem::create_directory(root);
  // Points the system's temporary folder at an empty one, so that whatever the build creates there
  // can be seen.
  setenv("TMPDIR", root.c_str(), 1);
  std::set<std::string> during;
  StepProgress progress(0, [&](int step) {
    if (step == 2) during = FileNames(root);
  });
  // The options are empty, so no font folder is given and the build has to make one under TMPDIR.
  Build(Movie({Texts({Caption("a")})}), {}, &progress);
  // Put back before the checks, because a failed ASSERT leaves the test at once and later tests
  // would see the changed value.
  if (previous) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  // Must hold before the next line reads the first entry of the set.
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(during.begin()->rfind("lumiframe-fonts-", 0), 0u);
  EXPECT_TRUE(FileNames(root).empty());
}

// The first digit stands for italic and the second for bold. Separators, wildcards and control
// characters each become one underscore, while spaces, dots and letters beyond ASCII stay. The
// face is cut to 100 bytes, as the row of 300 letters shows.
TEST(FdbFileNameTest, OrdinaryNamesKeepTheirFormAndUnsafeCharactersBecomeUnderscores) {
  struct Case {
    // One row gives its length explicitly because its text holds a zero byte, at which a plain
    // literal would end.
    std::string face;
    bool bold, italic;
    std::string expected;
  };
  const Case cases[] = {
      {"Arial", true, false, "Arial_0_1.fdb"},
      {"Times New Roman", false, true, "Times New Roman_1_0.fdb"},
      {"", false, false, "_0_0.fdb"},
      {"Noto Sans CJK 日本", false, false, "Noto Sans CJK 日本_0_0.fdb"},
      {"../../etc/passwd", false, false, ".._.._etc_passwd_0_0.fdb"},
      {"a\\b:c*d?e\"f<g>h|i", true, true, "a_b_c_d_e_f_g_h_i_1_1.fdb"},
      {std::string("x\0y\n", 4), false, false, "x_y__0_0.fdb"},
      {std::string(300, 'x'), false, false, std::string(100, 'x') + "_0_0.fdb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(FdbFileName({c.face, c.bold, c.italic}), c.expected);
  }
}

// The slash becomes an underscore, so the two dots are just part of a file name and no longer lead
// to the parent folder.
TEST_F(CaptionTest, AFaceNameThatPointsOutsideStaysInTheFolder) {
  BuildListingFonts(Movie({Texts({Caption("a", "FontName=\"../escaped\"")})}));
  EXPECT_EQ(filesDuringBuild_, (std::set<std::string>{".._escaped_0_0.fdb"}));
  // This is where the file would land if the name were used as a path.
  EXPECT_FALSE(std::filesystem::exists(folder_->Path().parent_path() / "escaped_0_0.fdb"));
}

}  // namespace
}  // namespace lumiframe::builder
