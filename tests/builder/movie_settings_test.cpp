// Tests of the movie-wide settings: stage size, frame rate, background colour and its
// persistence, the stage clips, the context-menu frame and the URL link.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder_test_support.h"
#include "swf/action/action_string_literal.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::builder {
namespace {

// Descriptions are written as XML text and handed to Build, and the movie read back is compared
// with expected numbers. Build also leaves its result in outcome_, whose values hold the stage
// size, frame rate and background colour; a test can feed them to a later build through
// options.previous. Lengths in the movie are twips, 20 to a pixel. Shapes are reached from a frame
// by following character ids through sprites and buttons.
class MovieSettingsTest : public BuilderTest {};

TEST_F(MovieSettingsTest, StageSizeComesFromSlidesAndTheNavigationPanel) {
  struct Case {
    const char* name;
    const char* description;
    int width, height;  // pixels
  };
  // The panel adds its height below the slides: 300 + 32 = 332 when NavButton gives no Height, 300
  // + 50 = 350 when it does. Text that is not a number reads as 0, while "12px" keeps its leading
  // digits and reads as 12.
  const Case cases[] = {
      {"panel without Height",
       "<Movie><NavButton Type=\"1\"/><Slides Width=\"400\" Height=\"300\"/></Movie>", 400, 332},
      {"panel of 50",
       "<Movie><NavButton Height=\"50\"/><Slides Width=\"400\" Height=\"300\"/></Movie>", 400, 350},
      {"no panel", "<Movie><Slides Width=\"400\" Height=\"300\"/></Movie>", 400, 300},
      {"defaults", "<Movie><Slides/></Movie>", 320, 240},
      {"not a number", "<Movie><Slides Width=\"wide\" Height=\"12px\"/></Movie>", 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Build(c.description);
    EXPECT_EQ(read.frameSize, (test::ReadRect{0, c.width * 20, 0, c.height * 20}));
    EXPECT_EQ(outcome_.values.frameWidth, c.width);
  }
}

// The header says at most 255 frames a second and never fewer than 0; the frame counts of the
// slides and transitions use the rate it says.
TEST_F(MovieSettingsTest, FrameRateIsTheOneTheHeaderSaysForEveryFrameCount) {
  struct Case {
    const char* frameRate;  // null: no attribute
    int rate;
  };
  // Two slides and one transition last a second apiece, so rate 25 gives 2 × 25 + 25 = 75 frames.
  // At rate 0 the two-frame minimum per slide still holds and the transition adds nothing: 2 × 2 +
  // 0 = 4.
  const Case cases[] = {{nullptr, 15}, {"25", 25},          {"255", 255}, {"256", 255},
                        {"1000", 255}, {"2147483647", 255}, {"0", 0},     {"-5", 0}};
  const std::string picture = WritePicture();
  const std::string fade(*vocabulary::TransitionNameForId(30002));
  // Times and durations are in hundredths of a second. The transition is on the first slide alone
  // and is therefore counted once.
  const std::string slides = "<Slides>" +
                             Slide(picture, "Time=\"0\"", "Time=\"100\"",
                                   "<Transition Name=\"" + fade + "\" Duration=\"100\"/>") +
                             Slide(picture, "Time=\"0\"", "Time=\"100\"") + "</Slides>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameRate ? c.frameRate : "absent");
    const std::string rate = c.frameRate ? std::string(" FrameRate=\"") + c.frameRate + "\"" : "";
    const auto read = Build("<Movie" + rate + ">" + slides + "</Movie>");
    // The header stores the rate as 8.8 fixed point, so 25 is read as 6400.
    EXPECT_EQ(read.frameRate, c.rate * 256);
    EXPECT_EQ(outcome_.values.frameRate, c.rate);
    // Two slides of a second, at least 2 frames each, and a transition of a second.
    EXPECT_EQ(read.frameCount, 2 * std::max(c.rate, 2) + c.rate);
  }
}

TEST_F(MovieSettingsTest, BackgroundColourIsReadOnlyFromSevenCharactersStartingWithHash) {
  struct Case {
    const char* bgColor;
    std::vector<std::uint8_t> expected;  // red, green, blue
  };
  // The previous build's colour is 10 20 30.
  const Case cases[] = {
      {"#FF8000", {255, 128, 0}}, {"#ff8000", {255, 128, 0}}, {"#1G0000", {1, 0, 0}},
      {"FF8000", {10, 20, 30}},   {"#FF800", {10, 20, 30}},   {"#FF80000", {10, 20, 30}},
  };
  BuildOptions options;
  // This colour marks the fallback: a value with no hash or the wrong length leaves it in place.
  // "#1G0000" passes both checks, and its red pair "1G" stops at the G and gives 1.
  options.previous.backgroundColour = vocabulary::Colour::FromRgb(10, 20, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bgColor);
    const auto read =
        Build(std::string("<Movie BGColor=\"") + c.bgColor + "\"><Slides/></Movie>", options);
    EXPECT_EQ(read.background, c.expected);
    EXPECT_EQ(outcome_.values.backgroundColour,
              vocabulary::Colour::FromRgb(c.expected[0], c.expected[1], c.expected[2]));
  }
}

TEST_F(MovieSettingsTest, TheReturnedColourCarriesOverToADescriptionWithoutOne) {
  Build("<Movie BGColor=\"#336699\"><Slides/></Movie>");
  BuildOptions next;
  next.previous = outcome_.values;
  const auto read = Build("<Movie><Slides/></Movie>", next);
  EXPECT_EQ(read.background, (std::vector<std::uint8_t>{0x33, 0x66, 0x99}));
}

TEST_F(MovieSettingsTest, FirstFrameHoldsStageClipsAndTheRunFlag) {
  const auto read =
      Build("<Movie BGColor=\"#102030\"><Slides Width=\"100\" Height=\"80\">" +
            Slide(WritePicture(), "Time=\"0\"", "Time=\"100\"") + "</Slides></Movie>");
  ASSERT_FALSE(read.frames.empty());
  const auto& first = read.frames[0];
  ASSERT_GE(first.placements.size(), 3u);
  const auto& mask = first.placements[0];
  const auto& background = first.placements[1];
  EXPECT_EQ(mask.depth, 50);
  // A clip depth of 8999 masks what lies at depths 51 to 8999, so the slides are cut to the stage
  // area while the navigation panel, at 9000 and above, is not.
  EXPECT_EQ(mask.clipDepth, 8999);
  EXPECT_EQ(background.depth, 51);
  EXPECT_FALSE(background.clipDepth.has_value());
  // Each is a one-frame clip of a shape one pixel short of the area, in the background colour.
  const auto& clip = read.sprites.at(*background.characterId);
  ASSERT_EQ(clip.frameCount, 1);
  const auto& shape = read.shapes.at(*clip.frames[0].placements[0].characterId);
  EXPECT_EQ(shape.fills[0].rgba, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 255}));
  ASSERT_EQ(shape.lines.size(), 1u);
  EXPECT_EQ(shape.lines[0].first, 20);
  // The outline runs from 0 to 99 pixels and its 20-twip line reaches 10 twips to either side: 99
  // × 20 + 10 = 1990. From -10 to 1990 is 2000 twips, the full 100 pixels.
  EXPECT_EQ(shape.bounds, (test::ReadRect{-10, 99 * 20 + 10, -10, 79 * 20 + 10}));
  EXPECT_EQ(FrameScripts(first),
            CompiledAll({"_root.bRun=1;", "_root.totalSlides=1;", "_root.curSlide=1;"}));
  EXPECT_EQ(first.labels, std::vector<std::string>{"Slide_1"});
}

TEST_F(MovieSettingsTest, DisablePrintAddsAFrameOfItsOwnOnlyWhenExactlyTrue) {
  const std::string slides =
      "<Slides>" + Slide(WritePicture(), "Time=\"0\"", "Time=\"100\"") + "</Slides></Movie>";
  // One second at 10 frames a second is 10 frames, and the menu frame in front makes 11. It has no
  // label, so Slide_1 moves to index 1 and jumps by label still reach the slide.
  const auto hidden = Build("<Movie FrameRate=\"10\" DisablePrint=\"True\">" + slides);
  ASSERT_EQ(hidden.frameCount, 11);
  EXPECT_EQ(FrameScripts(hidden.frames[0]), CompiledAll({"Stage.showMenu = false;"}));
  EXPECT_TRUE(hidden.frames[0].labels.empty());
  EXPECT_EQ(hidden.frames[1].labels, std::vector<std::string>{"Slide_1"});

  const auto shown = Build("<Movie FrameRate=\"10\" DisablePrint=\"true\">" + slides);
  EXPECT_EQ(shown.frameCount, 10);
  EXPECT_EQ(shown.frames[0].labels, std::vector<std::string>{"Slide_1"});
}

TEST_F(MovieSettingsTest, LinkIsATransparentButtonNamedLinkOpenedOnPress) {
  // A quotation mark or backslash in the values must not change what the script does.
  const auto read = Build(
      "<Movie><Link URL=\"http://example.com/a'b\\c&quot;d\" Target=\"_bl'ank\"/>"
      "<Slides Width=\"200\" Height=\"100\"/></Movie>");
  ASSERT_EQ(read.frames.size(), 1u);
  const auto& placements = read.frames[0].placements;
  const auto link = std::find_if(placements.begin(), placements.end(),
                                 [](const auto& p) { return p.name == "Link"; });
  ASSERT_NE(link, placements.end());
  EXPECT_EQ(link->depth, 3);
  const auto& clip = read.sprites.at(*link->characterId);
  const auto& button = read.buttons.at(*clip.frames[0].placements[0].characterId);
  ASSERT_EQ(button.records.size(), 1u);
  // The bits are up, over, down and hit. One shape serves all four: hit makes the area clickable,
  // and the zero alpha keeps it unseen.
  EXPECT_EQ(button.records[0].states, 1 | 2 | 4 | 8);
  const auto& area = read.shapes.at(button.records[0].characterId);
  EXPECT_EQ(area.fills[0].rgba, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_TRUE(area.lines.empty());
  EXPECT_EQ(area.bounds, (test::ReadRect{0, 4000, 0, 2000}));
  ASSERT_EQ(button.conditions.size(), 1u);
  EXPECT_EQ(button.conditions[0].conditions, 4);
  EXPECT_EQ(button.conditions[0].actions.bytes,
            Compiled("getURL(" + swf::QuoteActionScriptString("http://example.com/a'b\\c\"d") +
                     ", " + swf::QuoteActionScriptString("_bl'ank") + ");"));
}

TEST_F(MovieSettingsTest, NoSlidesElementGivesAnEmptyMovieAndKeepsThePreviousValues) {
  BuildOptions options;
  // These differ from the attributes below and from the defaults 320, 240 and 15, so an equal
  // result shows that neither was used.
  options.previous = {640, 480, 12, vocabulary::Colour::FromRgb(1, 2, 3)};
  const auto read = Build("<Movie FrameRate=\"30\" BGColor=\"#FFFFFF\"/>", options);
  EXPECT_EQ(read.frameCount, 1);
  EXPECT_TRUE(read.frames[0].placements.empty());
  EXPECT_TRUE(read.frames[0].actions.empty());
  EXPECT_EQ(outcome_.values, options.previous);
}

}  // namespace
}  // namespace lumiframe::builder
