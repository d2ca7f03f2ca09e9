// Durations, transitions, pan-zoom keys and narration written into one, the selected or all slides.
#include <gtest/gtest.h>

#include "editing/editor.h"
#include "editing_fixtures.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::editing {
namespace {

// The tests send edit values to an editor and then read the album back, together with the Change
// that reports which slides were written. An edit names its slides through a SlideTarget: one
// slide, all of them or the selected ones. Apply serves edits that must succeed, while tests that
// expect a refusal call the editor directly and inspect the error. The parameterised suites put
// typed numbers through the same path and compare them with the stored ones.
class SlideEdits : public ::testing::Test {
 protected:
  Change Apply(Edit edit) {
    base::Result<Change> change = editor.Apply(std::move(edit));
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failure
    // an empty Change goes back, so the value of a failed result is not read.
    EXPECT_TRUE(change.Ok());
    return change.Ok() ? change.Value() : Change{};
  }
  SlideTarget First() { return SlideTarget::One(album.SlideAt(0)); }

  // Members are built in declaration order: the generator goes into the editor's constructor, and
  // album refers to the editor's own album. Reordering them would use an object before it exists.
  base::RandomGenerator random{11};
  Editor editor{testing::FilledAlbum(3), random};
  const doc::Album& album = editor.GetAlbum();
};

struct ClampCase {
  int typed;
  int stored;
};

// Both limits are covered from each side: 0 and -4 are raised to 1, 1500 is lowered to 999, and 1,
// 998 and 999 pass unchanged.
const ClampCase kClampCases[] = {{0, 1}, {-4, 1}, {1, 1}, {998, 998}, {999, 999}, {1500, 999}};

class DurationClamp : public SlideEdits, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(DurationClamp, StoresTheTypedDurationWithin1To999) {
  Apply(SetDuration{First(), GetParam().typed});
  Apply(SetTransitionDuration{First(), GetParam().typed});
  EXPECT_EQ(album.SlideAt(0).duration, GetParam().stored);
  EXPECT_EQ(album.SlideAt(0).transitionDuration, GetParam().stored);
}

// Cases are named by index because a test name may hold only letters, digits and underscores,
// which a typed value of -4 would break.
INSTANTIATE_TEST_SUITE_P(Typed, DurationClamp, ::testing::ValuesIn(kClampCases),
                         [](const auto& info) { return "Typed" + std::to_string(info.index); });

TEST_F(SlideEdits, DurationForAllSlidesIsClampedToo) {
  const Change change = Apply(SetDuration{SlideTarget::All(), 1500});
  for (const doc::Slide& slide : album.Slides()) EXPECT_EQ(slide.duration, 999);
  EXPECT_EQ(change.slides.size(), 3u);
}

// For one slide 1500 is stored as 999, but the same transition duration for all slides is dropped:
// the edit still succeeds, every slide stays at 1, and no undo step appears.
TEST_F(SlideEdits, TransitionDurationButtonsIgnoreAnOutOfRangeValue) {
  Apply(SetTransitionDuration{SlideTarget::All(), 1500});
  Apply(SetTransitionDuration{SlideTarget::Selected(), 0});
  for (const doc::Slide& slide : album.Slides()) EXPECT_EQ(slide.transitionDuration, 1);
  EXPECT_FALSE(album.Modified());
  EXPECT_FALSE(editor.CanUndo());
}

TEST_F(SlideEdits, ApplyToSelectedWritesOnlyTheSelectedSlides) {
  ASSERT_TRUE(editor.Apply(SelectOne{0}).Ok());
  // Toggling adds index 2 to the selection without clearing index 0, which leaves the middle slide
  // as the one that must not be written.
  ASSERT_TRUE(editor.Apply(ToggleSelected{2}).Ok());
  const Change change = Apply(SetTransition{SlideTarget::Selected(), 30002});
  EXPECT_EQ(album.SlideAt(0).transitionId, 30002);
  EXPECT_EQ(album.SlideAt(1).transitionId, vocabulary::kNoTransition);
  EXPECT_EQ(album.SlideAt(2).transitionId, 30002);
  // The change holds pointers to the album's own slides, in album order.
  EXPECT_EQ(change.slides, (std::vector<const doc::Slide*>{&album.SlideAt(0), &album.SlideAt(2)}));
}

TEST_F(SlideEdits, ApplyToSelectedWithNothingSelectedLeavesTheAlbumUnmodified) {
  // No slide of the fixture starts selected, so the target matches nothing. That counts as success
  // with an empty change, not as an error.
  const Change change = Apply(SetDuration{SlideTarget::Selected(), 7});
  EXPECT_TRUE(change.Empty());
  EXPECT_FALSE(album.Modified());
}

TEST_F(SlideEdits, ApplyToAllOnAnEmptyAlbumLeavesItUnmodified) {
  Editor emptyEditor;
  ASSERT_TRUE(emptyEditor.Apply(SetDuration{SlideTarget::All(), 7}).Ok());
  EXPECT_FALSE(emptyEditor.GetAlbum().Modified());
}

TEST_F(SlideEdits, TheSameValueAgainChangesNothing) {
  Apply(SetDuration{First(), 9});
  ASSERT_TRUE(editor.Apply(SelectOne{1}).Ok());  // ends the typing
  const Change change = Apply(SetDuration{First(), 9});
  EXPECT_TRUE(change.slides.empty());
  // A single undo empties the history, which proves that the repeated 9 added no step of its own.
  editor.Undo();
  EXPECT_FALSE(editor.CanUndo());
}

TEST_F(SlideEdits, RefusesAnUnknownTransitionAndAForeignSlide) {
  const base::Result<Change> unknown = editor.Apply(SetTransition{SlideTarget::All(), 12345});
  ASSERT_FALSE(unknown.Ok());
  EXPECT_EQ(unknown.GetError().message, "no transition has the identifier 12345");
  // This slide exists but belongs to no album, so a target naming it must be refused before
  // anything is written.
  doc::Slide stranger;
  const base::Result<Change> foreign = editor.Apply(SetDuration{SlideTarget::One(stranger), 5});
  ASSERT_FALSE(foreign.Ok());
  EXPECT_EQ(foreign.GetError().message, "the slide is not in the album");
  // A null slide is refused with an error too.
  const base::Result<Change> none = editor.Apply(SetNarration{nullptr, true, std::nullopt});
  EXPECT_FALSE(none.Ok());
  EXPECT_FALSE(album.Modified());
}

TEST(Randomize, GivesEverySlideATransitionButNeverNone) {
  doc::Album start;
  testing::FillAlbum(start, 20);
  // The fixed seed makes the random picks repeatable, and twenty slides give the test many picks
  // to check.
  base::RandomGenerator random(4);
  Editor editor(std::move(start), random);
  const doc::Album& album = editor.GetAlbum();
  ASSERT_TRUE(editor.Apply(RandomizeTransitions{}).Ok());
  for (const doc::Slide& slide : album.Slides()) {
    EXPECT_NE(slide.transitionId, vocabulary::kNoTransition);
    EXPECT_NE(vocabulary::FindTransition(slide.transitionId), nullptr);
  }
  EXPECT_EQ(editor.UndoLabel(), "Undo Randomize");
}

TEST_F(SlideEdits, PanZoomForAllSlidesSetsOnlyTheChosenKey) {
  const doc::PanZoomKey key{12, 40, 150, 150, 100, false, false, false, false};
  // The key point selects which of the two keys is written, so start must still equal a default
  // key.
  Apply(SetPanZoomKey{SlideTarget::All(), KeyPoint::kEnd, key});
  for (const doc::Slide& slide : album.Slides()) {
    EXPECT_EQ(slide.end, key);
    EXPECT_EQ(slide.start, doc::PanZoomKey{});
  }
}

TEST_F(SlideEdits, NarrationOffKeepsItsPath) {
  Apply(SetNarration{&album.SlideAt(1), true, doc::PathText("/sounds/a.mp3")});
  // Only the enabled flag differs from the edit before; switching it off must not clear the path.
  Apply(SetNarration{&album.SlideAt(1), false, doc::PathText("/sounds/a.mp3")});
  EXPECT_FALSE(album.SlideAt(1).narrationEnabled);
  EXPECT_EQ(album.SlideAt(1).narrationPath, doc::PathText("/sounds/a.mp3"));
}

struct KeyClampCase {
  const char* name;
  doc::PanZoomKey typed;
  doc::PanZoomKey stored;
};

// Positions within +-14400 pixels, zooms within 1..500 percent, opacity within 0..100.
const KeyClampCase kKeyClampCases[] = {
    {"InRange", {-216, 14400, 1, 500, 0}, {-216, 14400, 1, 500, 0}},
    {"Zoom0", {0, 0, 0, 0, 100}, {0, 0, 1, 1, 100}},
    {"FarOut", {-99999, 99999, 9999, 501, 101}, {-14400, 14400, 500, 500, 100}},
    {"NegativeOpacity", {5, 5, 100, 100, -1}, {5, 5, 100, 100, 0}},
};

class KeyClamp : public SlideEdits, public ::testing::WithParamInterface<KeyClampCase> {};

// In the FarOut case -99999 becomes -14400, both zooms 9999 and 501 become 500, and opacity 101
// becomes 100, so each number is clamped by itself.
TEST_P(KeyClamp, StoresEveryNumberInTheRangeAMovieHolds) {
  Apply(SetPanZoomKey{SlideTarget::All(), KeyPoint::kEnd, GetParam().typed});
  for (const doc::Slide& slide : album.Slides()) EXPECT_EQ(slide.end, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Typed, KeyClamp, ::testing::ValuesIn(kKeyClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A project edited by hand may hold any number; typing one value of the key leaves the others.
TEST(KeyClampOfAFile, AValueTheEditLeavesStaysAsItWas) {
  doc::Album start;
  // The reference is used after the album has moved into the editor, so it relies on the move
  // keeping the slide at its address.
  doc::Slide& slide = start.AppendSlide(testing::MakeSlide("p"));
  slide.start = {-50000, 0, 0, 900, 150};
  Editor editor(std::move(start));
  // The typed key is a copy with one value changed, so the editor has to compare it with the
  // stored key to find what was typed. Clamping the whole key would turn -50000 into -14400, zoom
  // 0 into 1, 900 into 500 and opacity 150 into 100.
  doc::PanZoomKey typed = slide.start;
  typed.yPos = 20;
  ASSERT_TRUE(editor.Apply(SetPanZoomKey{SlideTarget::One(slide), KeyPoint::kStart, typed}).Ok());
  EXPECT_EQ(slide.start, (doc::PanZoomKey{-50000, 20, 0, 900, 150}));
}

}  // namespace
}  // namespace lumiframe::editing
