// Tests of the preloader as the movie holds it: the bar and its frame, centred and coloured, the
// labelled loading frame and the frame that loops back, and their removal before the panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder_test_support.h"

namespace lumiframe::builder {
namespace {

class PreloaderTest : public BuilderTest {
 protected:
  std::string Movie(int width, int height, const std::string& rootExtra) {
    const std::string picture = WritePicture();
    return "<Movie FrameRate=\"10\">" + rootExtra + "<Slides Width=\"" + std::to_string(width) +
           "\" Height=\"" + std::to_string(height) + "\">" +
           Slide(picture, "Time=\"0\"", "Time=\"200\"") + "</Slides></Movie>";
  }
};

const test::ReadPlacement* AtDepth(const test::ReadFrame& frame, int depth) {
  for (const auto& p : frame.placements) {
    if (p.depth == depth) return &p;
  }
  return nullptr;
}

// The one shape of a one-frame clip placed in the frame at the depth.
const test::ReadShape* ClipShape(const test::ReadMovie& read, int depth) {
  const auto* placement = AtDepth(read.frames[0], depth);
  if (!placement || !placement->characterId) return nullptr;
  const auto& clip = read.sprites.at(*placement->characterId);
  if (clip.frames.size() != 1 || clip.frames[0].placements.size() != 1) return nullptr;
  return &read.shapes.at(clip.frames[0].placements[0].characterId.value());
}

TEST_F(PreloaderTest, LoadingFramesComeFirst) {
  const auto read = Build(Movie(640, 480, "<Preloader Color=\"#00FF00\"/>"));
  ASSERT_EQ(read.frameCount, 22);
  EXPECT_EQ(read.frames[0].labels, std::vector<std::string>{"Preloader"});
  EXPECT_EQ(
      FrameScripts(read.frames[0]),
      CompiledAll({"_root.bRun=1;", "byteloaded = _root.getBytesLoaded();",
                   "bytetotal = _root.getBytesTotal();",
                   "loaded = int ((byteloaded / bytetotal) * 100);", "bar_mc._xscale = loaded;"}));
  EXPECT_EQ(FrameScripts(read.frames[1]),
            CompiledAll({"if(byteloaded < bytetotal){_root.gotoAndPlay('Preloader');}"}));
  EXPECT_EQ(read.frames[2].labels, std::vector<std::string>{"Slide_1"});
  auto removals = read.frames[2].removals;
  std::sort(removals.begin(), removals.end());
  EXPECT_EQ(removals, (std::vector<std::uint16_t>{9000, 9001}));

  struct Case {
    int depth;
    const char* name;
  };
  for (const Case c : {Case{9000, "bar_mc"}, Case{9001, "board_mc"}}) {
    SCOPED_TRACE(c.name);
    const auto* placement = AtDepth(read.frames[0], c.depth);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->name, c.name);
    ASSERT_TRUE(placement->matrix);
    EXPECT_EQ(placement->matrix->translateX, 219 * 20);
    EXPECT_EQ(placement->matrix->translateY, 240 * 20);
  }
  const auto* bar = ClipShape(read, 9000);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->fills.size(), 1u);
  EXPECT_EQ(bar->fills[0].rgba, (std::vector<std::uint8_t>{0, 255, 0, 120}));
  EXPECT_EQ(bar->bounds, (test::ReadRect{2 * 20, 201 * 20, 2 * 20, 6 * 20}));
  // Its outline: a hairline (width 0) as translucent as the fill, drawn with the fill.
  ASSERT_EQ(bar->lines.size(), 1u);
  EXPECT_EQ(bar->lines[0].first, 0);
  EXPECT_EQ(bar->lines[0].second, (std::vector<std::uint8_t>{0, 255, 0, 120}));
  ASSERT_FALSE(bar->records.empty());
  EXPECT_EQ(bar->records[0].line, 1u);
  EXPECT_EQ(bar->records[0].fill1, 1u);
  const auto* frame = ClipShape(read, 9001);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->fills.empty());
  ASSERT_EQ(frame->lines.size(), 1u);
  EXPECT_EQ(frame->lines[0].first, 20);
  EXPECT_EQ(frame->lines[0].second, (std::vector<std::uint8_t>{0, 255, 0, 255}));
}

TEST_F(PreloaderTest, PlacedFromThePictureAreaAlone) {
  // An odd width puts the clips on a half pixel; the panel's height plays no part.
  const auto read = Build(Movie(321, 240, "<Preloader/><NavButton Height=\"60\"/>"));
  const auto* bar = AtDepth(read.frames[0], 9000);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->matrix);
  EXPECT_EQ(bar->matrix->translateX, 1190);  // 59.5 pixels
  EXPECT_EQ(bar->matrix->translateY, 120 * 20);
  // The navigation panel takes the depths in the frame that removes the clips.
  EXPECT_EQ(read.frames[2].removals.size(), 2u);
  const auto* panel = AtDepth(read.frames[2], 9000);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name, "Btn Back");
  const auto* strip = AtDepth(read.frames[2], 9001);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->name, "Nav Btn");
}

TEST_F(PreloaderTest, ColourIsBlackUnlessWrittenAsHash) {
  for (const char* element :
       {"<Preloader/>", "<Preloader Color=\"00FF00\"/>", "<Preloader Color=\"#00FF0\"/>"}) {
    SCOPED_TRACE(element);
    const auto read = Build(Movie(320, 240, element));
    const auto* bar = ClipShape(read, 9000);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fills[0].rgba, (std::vector<std::uint8_t>{0, 0, 0, 120}));
  }
}

TEST_F(PreloaderTest, WithoutItTheMovieIsTwoFramesShorter) {
  const auto read = Build(Movie(640, 480, ""));
  EXPECT_EQ(read.frameCount, 20);
  for (const auto& frame : read.frames) {
    EXPECT_TRUE(std::find(frame.labels.begin(), frame.labels.end(), "Preloader") ==
                frame.labels.end());
    for (const auto& p : frame.placements) {
      EXPECT_NE(p.name, "bar_mc");
      EXPECT_NE(p.name, "board_mc");
    }
  }
}

}  // namespace
}  // namespace lumiframe::builder
