// Tests of the slide timeline: labels, playback variables, how the movie ends and the slides that
// cannot be laid down.
#include <gtest/gtest.h>

#include "builder_test_support.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::builder {
namespace {

// Builds small movies and reads back which frame carries which label, script and picture change.
// ThreeSlides supplies the usual layout: 200 hundredths of a second at 10 fps give 20 frames a
// slide, so slides begin at frame indexes 0, 20 and 40. Scripts are compared in compiled form and
// in order, because later assignments override earlier ones when the movie runs. The tests vary
// the looping, the transition after the last slide, the length and the validity of a slide to see
// where the ending script lands.
class SlideTimelineTest : public BuilderTest {
 protected:
  // Three slides of 2 seconds at 10 frames per second; slide 2's element is given.
  std::string ThreeSlides(const std::string& loop, const std::string& second = "",
                          const std::string& lastExtra = "") {
    const std::string picture = WritePicture();
    return "<Movie FrameRate=\"10\"" + loop + "><Slides>" +
           Slide(picture, "Time=\"0\"", "Time=\"200\"") +
           (second.empty() ? Slide(picture, "Time=\"0\"", "Time=\"200\"") : second) +
           Slide(picture, "Time=\"0\"", "Time=\"200\"", lastExtra) + "</Slides></Movie>";
  }
};

// Pairs each label with its frame number counted from 1, whereas read.frames is indexed from 0:
// label frame 21 is read.frames[20]. A frame with several labels gives several pairs, in frame
// order.
std::vector<std::pair<int, std::string>> Labels(const test::ReadMovie& movie) {
  std::vector<std::pair<int, std::string>> out;
  for (std::size_t i = 0; i < movie.frames.size(); ++i) {
    for (const auto& label : movie.frames[i].labels) out.emplace_back(i + 1, label);
  }
  return out;
}

TEST_F(SlideTimelineTest, ThreeSlidesOfTwoSecondsFillSixtyFramesAndStop) {
  const auto read = Build(ThreeSlides(""));
  ASSERT_EQ(read.frameCount, 60);
  EXPECT_EQ(Labels(read), (std::vector<std::pair<int, std::string>>{
                              {1, "Slide_1"}, {21, "Slide_2"}, {41, "Slide_3"}}));
  EXPECT_EQ(FrameScripts(read.frames[0]),
            CompiledAll({"_root.bRun=1;", "_root.totalSlides=3;", "_root.curSlide=1;"}));
  EXPECT_EQ(FrameScripts(read.frames[20]), CompiledAll({"_root.curSlide=2;"}));
  EXPECT_EQ(FrameScripts(read.frames[40]), CompiledAll({"_root.curSlide=3;"}));
  EXPECT_TRUE(read.frames[19].actions.empty());  // slides before the last end without a script
  EXPECT_EQ(FrameScripts(read.frames[59]), CompiledAll({"_root.stop();"}));
  // Each slide removes its picture in the next slide's first frame.
  EXPECT_EQ(read.frames[20].removals, std::vector<std::uint16_t>{1006});
}

// A looping movie always ends in the jump back: on the last slide's own last frame unless a
// transition into the first slide lays down frames after it.
TEST_F(SlideTimelineTest, HowTheLastSlideEnds) {
  struct Case {
    const char* name;
    const char* loop;
    std::string lastExtra;
    std::vector<std::string> ending;
  };
  // The name is looked up by id so that the test follows the catalogue's spelling. The catalogue
  // must hold this id, since the result is dereferenced at once.
  const std::string fade(*vocabulary::TransitionNameForId(30002));
  // Looping needs the exact text "True"; "true" ends in a stop. The transition sits in the last
  // slide and leads back to the first. When it yields frames, the slide's own last frame has an
  // empty script list, because the jump belongs after those frames. An unknown name, an empty name
  // or a duration too short for one frame yields none, so the jump stays on the slide.
  const Case cases[] = {
      {"loop", " Loop=\"True\"", "", {"_root.gotoAndPlay('Slide_1');"}},
      {"loop spelt in lower case", " Loop=\"true\"", "", {"_root.stop();"}},
      {"loop into a transition", " Loop=\"True\"", "<Transition Name=\"" + fade + "\"/>", {}},
      {"loop into an unknown transition",
       " Loop=\"True\"",
       "<Transition Name=\"x\"/>",
       {"_root.gotoAndPlay('Slide_1');"}},
      {"loop into a transition shorter than a frame",
       " Loop=\"True\"",
       "<Transition Name=\"" + fade + "\" Duration=\"9\"/>",
       {"_root.gotoAndPlay('Slide_1');"}},
      {"no loop with a transition", "", "<Transition Name=\"x\"/>", {"_root.stop();"}},
      {"loop with an empty transition name",
       " Loop=\"True\"",
       "<Transition Name=\"\"/>",
       {"_root.gotoAndPlay('Slide_1');"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Build(ThreeSlides(c.loop, "", c.lastExtra));
    // Sixty is the least, not the exact count: a working transition back adds frames after index
    // 59, which remains the last slide's own last frame.
    ASSERT_GE(read.frameCount, 60);
    EXPECT_EQ(FrameScripts(read.frames[59]), CompiledAll(c.ending));
  }
}

// The last frame a movie can count ends a movie cut short there, in a slide or in a transition,
// as its last slide would have.
TEST_F(SlideTimelineTest, TheLastFrameAMovieCanCountEndsIt) {
  const std::string picture = WritePicture();
  const std::string cover(*vocabulary::TransitionNameForId(32821));
  const std::string shortSlide = Slide(picture, "Time=\"0\"", "Time=\"100\"");
  // At 255 fps this time asks for more than five billion frames, while the short slide takes 255.
  // Wherever the long one stands, the limit of 65535 is met inside it.
  const std::string longSlide = Slide(picture, "Time=\"0\"", "Time=\"2147483647\"");
  const std::string longCover =
      Slide(picture, "Time=\"0\"", "Time=\"100\"",
            "<Transition Name=\"" + cover + "\" Duration=\"2147483647\"/>");
  struct Case {
    const char* name;
    bool loop;
    std::string slides;
    const char* ending;
  };
  // The cut falls in a last slide, in an earlier slide, in the transition back or in a transition
  // between slides. In each place the final frame must carry the movie's ending, even though a
  // slide that is not the last would normally end without a script.
  const Case cases[] = {
      {"last slide", true, shortSlide + longSlide, "_root.gotoAndPlay('Slide_1');"},
      {"first of two slides", true, longSlide + shortSlide, "_root.gotoAndPlay('Slide_1');"},
      {"transition back", true, longCover, "_root.gotoAndPlay('Slide_1');"},
      {"transition to the second slide", true, longCover + shortSlide,
       "_root.gotoAndPlay('Slide_1');"},
      {"first of two slides, no loop", false, longSlide + shortSlide, "_root.stop();"},
      {"transition, no loop", false, longCover + shortSlide, "_root.stop();"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read =
        Build(std::string("<Movie FrameRate=\"255\"") + (c.loop ? " Loop=\"True\"" : "") +
              "><Slides>" + c.slides + "</Slides></Movie>");
    ASSERT_EQ(read.frameCount, 65535);
    EXPECT_EQ(FrameScripts(read.frames.back()), CompiledAll({c.ending}));
  }
}

TEST_F(SlideTimelineTest, ASlideThatCannotBeLaidDownProducesNoFramesButIsCounted) {
  const std::string picture = WritePicture();
  struct Case {
    const char* name;
    std::string slide;
  };
  const Case cases[] = {
      {"missing picture", Slide((dir_ / "missing.jpg").string(), "Time=\"0\"", "Time=\"200\"")},
      {"not a JPEG", Slide((dir_ / "movie.xml").string(), "Time=\"0\"", "Time=\"200\"")},
      {"no PanZooms", "<Slide><Image FileName=\"" + picture + "\"/></Slide>"},
      {"one PanZoom",
       "<Slide><Image FileName=\"" + picture + "\"/><PanZooms><PanZoom/></PanZooms></Slide>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Build(ThreeSlides("", c.slide));
    // Two slides of 20 frames remain. The third keeps the number of its position, so its label is
    // Slide_3 at frame 21, and totalSlides still counts the slide that was left out. A slide needs
    // a readable JPEG and two PanZoom key points to be laid down.
    ASSERT_EQ(read.frameCount, 40);
    EXPECT_EQ(Labels(read),
              (std::vector<std::pair<int, std::string>>{{1, "Slide_1"}, {21, "Slide_3"}}));
    EXPECT_EQ(FrameScripts(read.frames[0]),
              CompiledAll({"_root.bRun=1;", "_root.totalSlides=3;", "_root.curSlide=1;"}));
    // The left-out slide's curSlide falls into the next frame produced.
    EXPECT_EQ(FrameScripts(read.frames[20]),
              CompiledAll({"_root.curSlide=2;", "_root.curSlide=3;"}));
    EXPECT_EQ(FrameScripts(read.frames[39]), CompiledAll({"_root.stop();"}));
  }
}

// With no slide there is no label, no curSlide and no ending script, but one frame is still
// written to carry the two opening assignments.
TEST_F(SlideTimelineTest, EmptySlidesAddOnlyTheSlideCount) {
  const auto read = Build("<Movie><Slides/></Movie>");
  ASSERT_EQ(read.frameCount, 1);
  EXPECT_EQ(FrameScripts(read.frames[0]), CompiledAll({"_root.bRun=1;", "_root.totalSlides=0;"}));
}

TEST_F(SlideTimelineTest, EveryChildOfSlidesIsASlideWhateverItsName) {
  const std::string picture = WritePicture();
  std::string slide = Slide(picture, "Time=\"0\"", "Time=\"200\"");
  std::string other = slide;
  // The lengths 7 and 8 are those of the opening and closing tags. Searching the closing tag from
  // the end picks the outermost one, so the content between stays untouched and only the element's
  // name differs.
  other.replace(other.find("<Slide>"), 7, "<Photo>");
  other.replace(other.rfind("</Slide>"), 8, "</Photo>");
  const auto read = Build("<Movie FrameRate=\"10\"><Slides>" + slide + other + "</Slides></Movie>");
  EXPECT_EQ(read.frameCount, 40);
  EXPECT_EQ(read.frames[20].labels, std::vector<std::string>{"Slide_2"});
}

TEST_F(SlideTimelineTest, FramesAfterASlidesFirstOnlyChangeItsPicture) {
  const auto read = Build(ThreeSlides(""));
  // All three slides name the same file, yet three bitmaps are expected: pictures are not shared
  // between slides.
  EXPECT_EQ(read.bitmaps.size(), 3u);  // each slide loads its picture once
  for (int i = 1; i < 19; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(read.frames[i].placements.size(), 1u);
    EXPECT_EQ(read.frames[i].placements[0].depth, 1006);
    // A move without a character id alters what already stands at that depth. Naming a character
    // here would place the picture anew instead of changing its matrix or colour.
    EXPECT_TRUE(read.frames[i].placements[0].move);
    EXPECT_FALSE(read.frames[i].placements[0].characterId.has_value());
  }
}

}  // namespace
}  // namespace lumiframe::builder
