// Selecting slides with clicks: the selection, the anchor and the current slide that follow.
#include <gtest/gtest.h>

#include "editing/editor.h"
#include "editing_fixtures.h"

namespace lumiframe::editing {
namespace {

using testing::SelectedPositions;

class Selecting : public ::testing::Test {
 protected:
  // A refused edit fails the test, but ASSERT returns from this helper alone, so the test body
  // goes on. Tests that expect a refusal call the editor directly.
  void Apply(Edit edit) { ASSERT_TRUE(editor.Apply(std::move(edit)).Ok()); }
  // Edits take indexes from 0, while positions and the anchor count from 1; index 2 is therefore
  // position 3.
  const doc::Slide* SlideNumber(int position) { return &album.SlideAt(position - 1); }

  Editor editor{testing::FilledAlbum(3)};
  const doc::Album& album = editor.GetAlbum();
};

TEST_F(Selecting, ShiftClickSelectsFromTheAnchorAndCtrlClickTakesOneOut) {
  Apply(SelectOne{0});
  Apply(SelectRange{2});
  EXPECT_EQ(SelectedPositions(album), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(editor.Anchor(), 1);

  // Taking slide 2 out leaves the anchor at 1, whereas the next toggle puts it back in and moves
  // the anchor to 2.
  Apply(ToggleSelected{1});
  EXPECT_EQ(SelectedPositions(album), (std::vector<int>{1, 3}));
  EXPECT_EQ(editor.CurrentSlide(), SlideNumber(1));
  EXPECT_EQ(editor.Anchor(), 1);

  Apply(ToggleSelected{1});
  EXPECT_EQ(editor.Anchor(), 2);
}

TEST_F(Selecting, PlainClickOnASelectedSlideKeepsTheCurrentSlide) {
  Apply(SelectAll{});
  ASSERT_EQ(editor.CurrentSlide(), SlideNumber(1));
  // Slide 3 is already selected, so the click narrows the selection to it while slide 1 stays
  // current.
  const base::Result<Change> change = editor.Apply(SelectOne{2});
  ASSERT_TRUE(change.Ok());
  EXPECT_EQ(SelectedPositions(album), (std::vector<int>{3}));
  EXPECT_EQ(editor.CurrentSlide(), SlideNumber(1));
  EXPECT_TRUE(change.Value().selection);
  EXPECT_FALSE(change.Value().currentSlide);
}

TEST_F(Selecting, PlainClickOnAnUnselectedSlideMakesItCurrent) {
  Apply(SelectOne{1});
  EXPECT_EQ(editor.CurrentSlide(), SlideNumber(2));
  EXPECT_EQ(editor.Anchor(), 2);
}

// A missing anchor is not an error: the edit succeeds with an empty change.
TEST_F(Selecting, ShiftClickWithoutAnAnchorDoesNothing) {
  const base::Result<Change> change = editor.Apply(SelectRange{2});
  ASSERT_TRUE(change.Ok());
  EXPECT_TRUE(change.Value().Empty());
  EXPECT_TRUE(SelectedPositions(album).empty());
}

TEST_F(Selecting, RightPressKeepsASelectionThatHoldsTheSlide) {
  Apply(SelectOne{0});
  Apply(ToggleSelected{2});
  // Slide 3 is part of the selection, so both slides stay selected. Slide 2 below is not, so it
  // replaces the selection and becomes anchor and current slide.
  Apply(SelectForMenu{2});
  EXPECT_EQ(SelectedPositions(album), (std::vector<int>{1, 3}));
  Apply(SelectForMenu{1});
  EXPECT_EQ(SelectedPositions(album), (std::vector<int>{2}));
  EXPECT_EQ(editor.Anchor(), 2);
  EXPECT_EQ(editor.CurrentSlide(), SlideNumber(2));
}

TEST_F(Selecting, SelectionIsNeitherAnUndoStepNorAModification) {
  Apply(SelectOne{1});
  Apply(SelectAll{});
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(album.Modified());
}

TEST_F(Selecting, AClickBelowTheListIsRefused) {
  // Index 3 is one past the last of three slides, and the message names it as position 4.
  const base::Result<Change> change = editor.Apply(SelectOne{3});
  ASSERT_FALSE(change.Ok());
  EXPECT_EQ(change.GetError().message, "no slide at position 4 of 3");
  EXPECT_TRUE(SelectedPositions(album).empty());
}

}  // namespace
}  // namespace lumiframe::editing
