// Tests of the transitions: when one follows a slide, how long it lasts, how it ends, the items it
// places on which depths, the geometry of each family and the pictures it shares with the slides.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "builder/transition_families.h"
#include "builder/transition_step.h"
#include "builder_test_support.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::builder {
namespace {

constexpr int kLower = 1006, kUpper = 5006, kMasked = 5007;

std::string NameOf(int id) { return std::string(*vocabulary::TransitionNameForId(id)); }

// The depths on the stage after each frame, following placements and removals.
std::vector<std::set<int>> DisplayLists(const test::ReadMovie& movie) {
  std::vector<std::set<int>> lists;
  std::set<int> live;
  for (const auto& frame : movie.frames) {
    for (int depth : frame.removals) live.erase(depth);
    for (const auto& p : frame.placements) live.insert(p.depth);
    lists.push_back(live);
  }
  return lists;
}

const test::ReadPlacement* At(const test::ReadFrame& frame, int depth) {
  for (const auto& p : frame.placements) {
    if (p.depth == depth) return &p;
  }
  return nullptr;
}

class TransitionTest : public BuilderTest {
 protected:
  // A slide of `seconds` showing the picture, with a transition element when one is named.
  std::string SlideWith(const std::string& picture, const std::string& transition,
                        const std::string& duration = "100", int seconds = 1) {
    std::string element;
    if (!transition.empty()) {
      element = "<Transition Name=\"" + transition + "\"" +
                (duration.empty() ? "" : " Duration=\"" + duration + "\"") + "/>";
    }
    element += "<Texts><Text Content=\"Hi\" FontName=\"DejaVu Sans\"/></Texts>";
    return Slide(picture, "Time=\"0\"", "Time=\"" + std::to_string(seconds * 100) + "\"", element);
  }

  std::string MovieOf(const std::vector<std::string>& slides, int rate, bool loop = false) {
    std::string text = "<Movie FrameRate=\"" + std::to_string(rate) + "\"" +
                       (loop ? " Loop=\"True\"" : "") + "><Slides Width=\"64\" Height=\"48\">";
    for (const auto& slide : slides) text += slide;
    return text + "</Slides></Movie>";
  }
};

TEST_F(TransitionTest, FrameCountFollowsDurationAndRate) {
  struct Case {
    int rate;
    const char* duration;  // empty: no Duration attribute
    int frames;
  };
  const Case cases[] = {{12, "100", 12}, {25, "100", 25}, {12, "", 120}, {10, "0", 0}};
  const std::string picture = WritePicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " fps, duration '" + c.duration + "'");
    const auto read = Build(
        MovieOf({SlideWith(picture, NameOf(30002), c.duration), SlideWith(picture, "")}, c.rate));
    EXPECT_EQ(read.frameCount, 2 * c.rate + c.frames);
    EXPECT_EQ(read.frames[c.rate + c.frames].labels, std::vector<std::string>{"Slide_2"});
  }
}

TEST_F(TransitionTest, HostileDurationsAddNothingOrStopAtTheLastFrameAMovieCanCount) {
  struct Case {
    const char* duration;
    int frameCount;
  };
  const Case cases[] = {{"-100", 8}, {"abc", 8}, {"99999999999999999999", 65535}};
  const std::string picture = WritePicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    const auto read =
        Build(MovieOf({SlideWith(picture, NameOf(32801), c.duration), SlideWith(picture, "")}, 4));
    EXPECT_EQ(read.frameCount, c.frameCount);
  }
}

TEST_F(TransitionTest, OnlyTheWrapAroundTransitionJumpsBack) {
  const std::string picture = WritePicture();
  const std::string fade = NameOf(30002);
  const auto read = Build(MovieOf(
      {SlideWith(picture, fade), SlideWith(picture, fade), SlideWith(picture, fade)}, 4, true));
  ASSERT_EQ(read.frameCount, 24);  // three slides and three transitions of 4 frames
  for (int frame = 5; frame <= 24; ++frame) {
    SCOPED_TRACE(frame);
    const bool slideStart = frame == 9 || frame == 17;
    if (frame == 24) {
      EXPECT_EQ(FrameScripts(read.frames[frame - 1]),
                CompiledAll({"_root.gotoAndPlay('Slide_1');"}));
    } else if (!slideStart) {
      EXPECT_TRUE(read.frames[frame - 1].actions.empty());
    }
  }
}

// Players rebuild the first slide's frame over what is left on stage; Ruffle keeps a clip where
// that frame places the first picture at the same depth, so the jump frame takes every transition
// item off first.
TEST_F(TransitionTest, TheJumpBackLeavesNoTransitionItemOnStage) {
  const std::string picture = WritePicture();
  for (const vocabulary::TransitionRow& row : vocabulary::TransitionRows().subspan(1)) {
    SCOPED_TRACE(vocabulary::TransitionDisplayName(row));
    const auto read =
        Build(MovieOf({SlideWith(picture, ""), SlideWith(picture, NameOf(row.id))}, 4, true));
    ASSERT_FALSE(read.frames.empty());
    std::set<int> onStage;
    for (const auto& frame : read.frames) {
      for (const auto& placement : frame.placements) {
        if (!placement.move) onStage.insert(placement.depth);
      }
      for (int depth : frame.removals) onStage.erase(depth);
    }
    EXPECT_EQ(FrameScripts(read.frames.back()), CompiledAll({"_root.gotoAndPlay('Slide_1');"}));
    for (int depth : {1006, 5006, 5007}) EXPECT_FALSE(onStage.contains(depth)) << depth;
  }
}

// Durations whose frame count is no whole number: the transition lays down the whole frames
// within it, and the last of them still jumps back, in every family.
TEST_F(TransitionTest, ALoopingMovieEndsWithTheJumpBackWhenFramesAreFractional) {
  struct Case {
    const char* duration;
    int rate;
    int frames;
  };
  const Case cases[] = {{"150", 15, 22}, {"110", 12, 13}, {"33", 10, 3}, {"199", 4, 7}};
  const std::string picture = WritePicture();
  for (const vocabulary::TransitionRow& row : vocabulary::TransitionRows().subspan(1)) {
    for (const Case& c : cases) {
      SCOPED_TRACE(vocabulary::TransitionDisplayName(row) + ", " + c.duration + " at " +
                   std::to_string(c.rate) + " fps");
      const auto read = Build(MovieOf(
          {SlideWith(picture, ""), SlideWith(picture, NameOf(row.id), c.duration)}, c.rate, true));
      EXPECT_EQ(read.frameCount, 2 * c.rate + c.frames);
      ASSERT_FALSE(read.frames.empty());
      EXPECT_EQ(FrameScripts(read.frames.back()), CompiledAll({"_root.gotoAndPlay('Slide_1');"}));
    }
  }
}

TEST_F(TransitionTest, WhenNoTransitionFollowsASlide) {
  const std::string picture = WritePicture();
  const std::string fade = NameOf(30002);
  struct Case {
    const char* name;
    std::vector<std::string> slides;
    bool loop;
    int frames;
    std::vector<std::string> lastScripts;
    std::size_t bitmaps;
  };
  const Case cases[] = {
      {"last slide without loop",
       {SlideWith(picture, fade), SlideWith(picture, fade)},
       false,
       4 + 4 + 4,
       {"_root.stop();"},
       2},  // each slide loads its picture, even the same file
      {"unknown name",
       {SlideWith(picture, "Nope"), SlideWith(picture, "")},
       false,
       8,
       {"_root.stop();"},
       2},
      {"one looping slide",
       {SlideWith(picture, fade)},
       true,
       4 + 4,
       {"_root.gotoAndPlay('Slide_1');"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Build(MovieOf(c.slides, 4, c.loop));
    ASSERT_EQ(read.frameCount, c.frames);
    EXPECT_EQ(FrameScripts(read.frames.back()), CompiledAll(c.lastScripts));
    EXPECT_EQ(read.bitmaps.size(), c.bitmaps);
  }
}

TEST_F(TransitionTest, EachPictureIsEmbeddedOnce) {
  std::vector<std::string> slides;
  for (int k = 0; k < 5; ++k) {
    const std::string picture = WritePicture("p" + std::to_string(k) + ".jpg", 8 + 8 * k, 8);
    slides.push_back(SlideWith(picture, NameOf(vocabulary::TransitionRows()[1 + k * 8].id)));
  }
  const auto read = Build(MovieOf(slides, 4, true));
  EXPECT_EQ(read.frameCount, 5 * 8);
  EXPECT_EQ(read.bitmaps.size(), 5u);
}

// Every transition of the catalogue between two different pictures: its items, the clip each
// depth holds, its masks, and that nothing else (no caption) is on the stage meanwhile.
TEST_F(TransitionTest, EveryTransitionPlacesItsClipsOnTheirDepthsAndRemovesThem) {
  const std::string outgoing = WritePicture("a.jpg", 16, 16);
  const std::string incoming = WritePicture("b.jpg", 8, 8);
  for (const vocabulary::TransitionRow& row : vocabulary::TransitionRows().subspan(1)) {
    const std::string label = vocabulary::TransitionDisplayName(row);
    SCOPED_TRACE(label);
    const auto read = Build(
        MovieOf({SlideWith(outgoing, std::string(row.storedName)), SlideWith(incoming, "")}, 4));
    ASSERT_EQ(read.frameCount, 12);
    // The sprite that shows the first slide's bitmap is the outgoing clip.
    const auto picture = At(read.frames[0], kLower)->characterId;
    std::uint16_t outgoingClip = 0;
    for (const auto& [id, sprite] : read.sprites) {
      for (const auto& p : sprite.frames[0].placements) {
        if (p.characterId == picture) outgoingClip = id;
      }
    }
    ASSERT_NE(outgoingClip, 0);
    const bool moving = row.family == vocabulary::TransitionFamily::kFade ||
                        row.family == vocabulary::TransitionFamily::kSlide ||
                        row.family == vocabulary::TransitionFamily::kPush ||
                        row.family == vocabulary::TransitionFamily::kNewsflash;
    const bool maskPerFrame = row.family == vocabulary::TransitionFamily::kBlinds ||
                              row.family == vocabulary::TransitionFamily::kCheckerAcross ||
                              row.family == vocabulary::TransitionFamily::kCheckerDown ||
                              row.family == vocabulary::TransitionFamily::kPlus;
    const int upperDepth = moving ? kUpper : kMasked;
    const auto* lower = At(read.frames[4], kLower);
    const auto* upper = At(read.frames[4], upperDepth);
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->characterId == outgoingClip,
              row.order == vocabulary::ClipOrder::kOutgoingFirst);
    EXPECT_TRUE(read.sprites.contains(*lower->characterId));
    EXPECT_TRUE(read.sprites.contains(*upper->characterId));
    EXPECT_NE(lower->characterId, upper->characterId);
    std::set<int> masks;
    for (int frame = 4; frame < 8; ++frame) {
      const auto* mask = At(read.frames[frame], kUpper);
      if (moving || mask == nullptr || !mask->characterId) continue;
      EXPECT_EQ(mask->clipDepth, std::optional<std::uint16_t>{7000});
      EXPECT_TRUE(read.shapes.contains(*mask->characterId));
      masks.insert(*mask->characterId);
    }
    EXPECT_EQ(masks.size(), moving ? 0u : (maskPerFrame ? 4u : 1u));
    const std::set<std::uint16_t> removed(read.frames[8].removals.begin(),
                                          read.frames[8].removals.end());
    EXPECT_EQ(removed, (moving ? std::set<std::uint16_t>{kLower, kUpper}
                               : std::set<std::uint16_t>{kLower, kUpper, kMasked}));
    // Only the transition's items above the movie-wide ones: no caption of either slide.
    const auto lists = DisplayLists(read);
    for (int frame = 4; frame < 8; ++frame) {
      std::set<int> slideDepths;
      for (int depth : lists[frame]) {
        if (depth > 1000) slideDepths.insert(depth);
      }
      EXPECT_EQ(slideDepths,
                (moving ? std::set<int>{kLower, kUpper} : std::set<int>{kLower, kUpper, kMasked}));
    }
    EXPECT_EQ(lists[8], lists[0]);  // the next slide's stage is the first one's
  }
}

}  // namespace
}  // namespace lumiframe::builder
