// Tests of the navigation panel as the movie holds it: the band and the strip's place and scale,
// the six buttons with their shapes, and the scripts they run for a looping movie and not.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder_test_support.h"

namespace lumiframe::builder {
namespace {

// The tests build a one-slide movie, read it back and follow its first frame to the panel: the
// band at depth 9000 and the strip, a two-frame clip of buttons, at 9001. AtDepth finds these
// placements, and StripButtons lists the buttons as shown. PressScripts holds the expected script
// text, which is compiled and compared as bytes. The scripts share _root.bRun, the run flag, and
// _root.curSlide, so press and release actions depend on one another.
constexpr const char* kNames =
    "curstr2='slide'+_root.curSlide+'_sound_off';curstr='_root.slide'+_root.curSlide+'_sound_mc';";

class NavigationTest : public BuilderTest {
 protected:
  // rootAttributes is joined straight after the FrameRate value, so it must start with a space
  // unless it is empty; rootExtra goes in front of Slides. The slide lasts 2 seconds, 20 frames at
  // rate 10.
  std::string Movie(const std::string& rootAttributes, const std::string& rootExtra) {
    const std::string picture = WritePicture();
    return "<Movie FrameRate=\"10\"" + rootAttributes + ">" + rootExtra +
           "<Slides Width=\"400\" Height=\"300\">" + Slide(picture, "Time=\"0\"", "Time=\"200\"") +
           "</Slides></Movie>";
  }
};

// Returns a reference into frame, so the movie read must outlive it. A missing depth is recorded
// as a failure without ending the test, and the caller gets an empty placement; that is why
// callers assert matrix or characterId before using them.
const test::ReadPlacement& AtDepth(const test::ReadFrame& frame, int depth) {
  const auto found = std::find_if(frame.placements.begin(), frame.placements.end(),
                                  [&](const auto& p) { return p.depth == depth; });
  EXPECT_NE(found, frame.placements.end()) << "depth " << depth;
  static const test::ReadPlacement none;
  return found == frame.placements.end() ? none : *found;
}

TEST_F(NavigationTest, PanelFillsTheBandBelowThePictureArea) {
  const auto read = Build(Movie("", "<NavButton Height=\"48\" BGColor=\"#102030\"/>"));
  EXPECT_EQ(read.frameSize, (test::ReadRect{0, 400 * 20, 0, 348 * 20}));
  const auto& panel = AtDepth(read.frames[0], 9000);
  EXPECT_EQ(panel.name, "Btn Back");
  ASSERT_TRUE(panel.matrix && panel.characterId);
  EXPECT_EQ(panel.matrix->translateX, 0);
  EXPECT_EQ(panel.matrix->translateY, 300 * 20);
  const auto& band = read.shapes.at(*panel.characterId);
  ASSERT_EQ(band.fills.size(), 1u);
  EXPECT_EQ(band.fills[0].rgba, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 255}));
  ASSERT_EQ(band.lines.size(), 1u);
  EXPECT_EQ(band.lines[0].first, 20);
  EXPECT_EQ(band.lines[0].second, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 255}));

  const auto& strip = AtDepth(read.frames[0], 9001);
  EXPECT_EQ(strip.name, "Nav Btn");
  ASSERT_TRUE(strip.matrix);
  EXPECT_DOUBLE_EQ(strip.matrix->scaleX, 1.5);
  EXPECT_DOUBLE_EQ(strip.matrix->scaleY, 1.5);
  // The numbers fit a strip 136 pixels wide that ends at the right edge. A height of 48 scales it
  // by 48 / 32 = 1.5, so it starts at 400 - 136 × 1.5 = 196; at the default height it starts at
  // 400 - 136 = 264.
  EXPECT_EQ(strip.matrix->translateX, 196 * 20);
  EXPECT_EQ(strip.matrix->translateY, 300 * 20);
}

TEST_F(NavigationTest, DefaultsAndAbsence) {
  {
    SCOPED_TRACE("defaults: 32 pixels, grey");
    const auto read = Build(Movie("", "<NavButton/>"));
    EXPECT_EQ(read.frameSize, (test::ReadRect{0, 400 * 20, 0, 332 * 20}));
    const auto& panel = AtDepth(read.frames[0], 9000);
    ASSERT_TRUE(panel.characterId);
    EXPECT_EQ(read.shapes.at(*panel.characterId).fills[0].rgba,
              (std::vector<std::uint8_t>{0xAA, 0xAA, 0xAA, 255}));
    const auto& strip = AtDepth(read.frames[0], 9001);
    ASSERT_TRUE(strip.matrix);
    EXPECT_DOUBLE_EQ(strip.matrix->scaleX, 1.0);
    EXPECT_EQ(strip.matrix->translateX, 264 * 20);
  }
  {
    SCOPED_TRACE("no NavButton");
    const auto read = Build(Movie("", ""));
    EXPECT_EQ(read.frameSize, (test::ReadRect{0, 400 * 20, 0, 300 * 20}));
    EXPECT_TRUE(read.buttons.empty());
    for (const auto& frame : read.frames) {
      for (const auto& p : frame.placements) EXPECT_LT(p.depth, 9000);
    }
  }
}

TEST_F(NavigationTest, StripShowsPauseThenPlay) {
  const auto read = Build(Movie("", "<NavButton/>"));
  const auto& placement = AtDepth(read.frames[0], 9001);
  ASSERT_TRUE(placement.characterId);
  const auto& strip = read.sprites.at(*placement.characterId);
  ASSERT_EQ(strip.frameCount, 2);
  ASSERT_EQ(strip.frames.size(), 2u);
  // Without a stop on both frames the strip would run on by itself and swap pause and play with no
  // button pressed.
  const auto stop = CompiledAll({"stop();"});
  EXPECT_EQ(FrameScripts(strip.frames[0]), stop);
  EXPECT_EQ(FrameScripts(strip.frames[1]), stop);
  ASSERT_EQ(strip.frames[0].placements.size(), 5u);
  ASSERT_EQ(strip.frames[1].placements.size(), 1u);
  // Frame 2 lists changes alone: pause leaves depth 5 and play enters at depth 6, while the other
  // four buttons stay from frame 1.
  EXPECT_EQ(strip.frames[1].removals, std::vector<std::uint16_t>{5});
  EXPECT_EQ(strip.frames[1].placements[0].depth, 6);
  for (const auto& p : strip.frames[0].placements) {
    ASSERT_TRUE(p.characterId);
    EXPECT_TRUE(read.buttons.contains(*p.characterId));
  }
  // The pause button (frame 1's last) turns into play on release, and play back into pause.
  const auto& pause = read.buttons.at(*strip.frames[0].placements[4].characterId);
  const auto& play = read.buttons.at(*strip.frames[1].placements[0].characterId);
  ASSERT_EQ(pause.conditions.size(), 2u);
  ASSERT_EQ(play.conditions.size(), 2u);
  EXPECT_EQ(pause.conditions[0].actions.bytes, Compiled("_root.stop();_root.bRun=0;"));
  // Condition 8 is the release. The press has already cleared bRun, so the release moves the strip
  // to frame 2, which is frames[1] here because script frames count from 1.
  EXPECT_EQ(pause.conditions[1].conditions, 8);
  EXPECT_EQ(pause.conditions[1].actions.bytes, Compiled("if(_root.bRun==0)gotoAndstop(2);"));
  EXPECT_EQ(play.conditions[1].conditions, 8);
  EXPECT_EQ(play.conditions[1].actions.bytes, Compiled("if(_root.bRun==1)gotoAndstop(1);"));
}

TEST_F(NavigationTest, EachButtonHasAHitCircleAFaceAndAnOffsetOverState) {
  const auto read = Build(Movie("", "<NavButton/>"));
  ASSERT_EQ(read.buttons.size(), 6u);
  for (const auto& [id, button] : read.buttons) {
    SCOPED_TRACE(id);
    ASSERT_EQ(button.records.size(), 3u);
    // State 8 is the hit area, which is not drawn but marks where the mouse counts. Up and down (1
    // | 4) share the face, and 2 is over.
    EXPECT_EQ(button.records[0].states, 8);
    EXPECT_EQ(button.records[1].states, 1 | 4);
    EXPECT_EQ(button.records[2].states, 2);
    const auto& hit = read.shapes.at(button.records[0].characterId);
    const auto& face = read.shapes.at(button.records[1].characterId);
    const auto& over = read.shapes.at(button.records[2].characterId);
    ASSERT_EQ(hit.fills.size(), 1u);
    EXPECT_EQ(hit.fills[0].rgba, (std::vector<std::uint8_t>{0, 0, 0, 255}));
    EXPECT_TRUE(hit.lines.empty());
    ASSERT_EQ(face.fills.size(), 2u);
    EXPECT_EQ(face.fills[0].rgba, (std::vector<std::uint8_t>{64, 64, 64, 255}));
    EXPECT_EQ(face.fills[1].rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));
    EXPECT_TRUE(face.lines.empty());
    // A circle of radius 12 at y = 16; the over state one pixel up and left.
    EXPECT_EQ(hit.bounds.yMin, 4 * 20);
    EXPECT_EQ(hit.bounds.yMax, 28 * 20);
    EXPECT_EQ(face.bounds, hit.bounds);
    EXPECT_EQ(over.bounds, (test::ReadRect{face.bounds.xMin - 20, face.bounds.xMax - 20,
                                           face.bounds.yMin - 20, face.bounds.yMax - 20}));
  }
}

// The press scripts in the order the buttons are made: first, previous, next, last, play, pause.
std::vector<std::string> PressScripts(bool loop) {
  // For slide 3 this sets curstr to '_root.slide3_sound_mc' and curstr2 to 'slide3_sound_off', and
  // the with block sends that clip to that frame. It must run before curSlide changes, or the new
  // slide's clip would be addressed.
  const std::string n = kNames;
  // gotoAndStop leaves the movie halted, so it is started again if bRun is 1; a paused movie stays
  // paused on its new slide.
  const std::string play = "if(_root.bRun==1){_root.play();}";
  const std::string atEnd = "if(_root._currentFrame == _root._totalFrames){_root.stop();}";
  const std::string first = n + "if(_root.curSlide>1){with(eval(curstr)){gotoAndstop(curstr2);}}" +
                            "if(_root.curSlide>1){_root.gotoAndStop('Slide_1');}" + play;
  const std::string last =
      n + "if(_root.curSlide<_root.totalSlides){with(eval(curstr)){gotoAndstop(curstr2);}}" +
      "if(_root.curSlide<_root.totalSlides){_root.gotoAndStop('Slide_'+_root.totalSlides);}" + play;
  const std::string pause = "_root.stop();_root.bRun=0;";
  // When looping, previous and next have a target from either end, so they switch the sound clip
  // without a test. From slide 2, previous sets curSlide to 1 before the second test; the else
  // keeps that from also jumping to the last slide.
  if (loop) {
    return {first,
            n + "with(eval(curstr)){gotoAndstop(curstr2);}" +
                "if(_root.curSlide>1){_root.curSlide=_root.curSlide-1;_root.gotoAndStop('Slide_'+_"
                "root.curSlide);}" +
                "else if(_root.curSlide==1){_root.gotoAndStop(('Slide_'+_root.totalSlides));}" +
                play,
            n + "with(eval(curstr)){gotoAndstop(curstr2);}" +
                "if(_root.curSlide<_root.totalSlides){_root.curSlide=_root.curSlide+1;_root."
                "gotoAndStop('Slide_'+_root.curSlide);}" +
                "else if(_root.curSlide==_root.totalSlides){_root.gotoAndStop('Slide_1');}" + play,
            last,
            "_root.play();_root.bRun=1;",
            pause};
  }
  // Without looping, previous on slide 1 leaves sound and position alone. Play pressed on the last
  // frame puts bRun back to 0, so its release script, which wants 1, leaves the play button
  // showing.
  return {first,
          n + "if(_root.curSlide>1){with(eval(curstr)){gotoAndstop(curstr2);}}" +
              "if(_root.curSlide>1){_root.curSlide=_root.curSlide-1;_root.gotoAndStop('Slide_'+_"
              "root.curSlide);}" +
              play,
          n + "if(_root.curSlide<_root.totalSlides){with(eval(curstr)){gotoAndstop(curstr2);}}" +
              "if(_root.curSlide<_root.totalSlides){_root.curSlide=_root.curSlide+1;_root."
              "gotoAndStop('Slide_'+_root.curSlide);}" +
              play + atEnd,
          last + atEnd,
          "_root.play();_root.bRun=1;if(_root._currentFrame == "
          "_root._totalFrames){_root.stop();_root.bRun=0;}",
          pause};
}

// The strip's buttons as it shows them: first, previous, next, last, pause, then play.
std::vector<const test::ReadButton*> StripButtons(const test::ReadMovie& read) {
  const auto& placement = AtDepth(read.frames[0], 9001);
  std::vector<const test::ReadButton*> out;
  // An empty list makes the caller's size check fail. The pointers lead into read, which must
  // outlive the list.
  if (!placement.characterId) return out;
  const auto& strip = read.sprites.at(*placement.characterId);
  for (const auto& frame : strip.frames) {
    for (const auto& p : frame.placements) out.push_back(&read.buttons.at(p.characterId.value()));
  }
  return out;
}

TEST_F(NavigationTest, PressScriptsFollowTheLoopSetting) {
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop on" : "loop off");
    const auto read = Build(Movie(loop ? " Loop=\"True\"" : "", "<NavButton/>"));
    auto expected = PressScripts(loop);
    // PressScripts lists play before pause, but the strip shows pause in frame 1 and play in frame
    // 2.
    std::swap(expected[4], expected[5]);
    const auto buttons = StripButtons(read);
    ASSERT_EQ(buttons.size(), expected.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_FALSE(buttons[i]->conditions.empty());
      EXPECT_EQ(buttons[i]->conditions[0].conditions, 4);
      EXPECT_EQ(buttons[i]->conditions[0].actions.bytes, Compiled(expected[i]));
      EXPECT_EQ(buttons[i]->conditions.size(), i < 4 ? 1u : 2u);
    }
  }
}

}  // namespace
}  // namespace lumiframe::builder
