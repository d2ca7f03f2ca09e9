// Undo and redo: every kind of edit restores the album exactly, typing merges into one step, and
// the modified flag follows the saved state.
#include <gtest/gtest.h>

#include <functional>

#include "editing/editor.h"
#include "editing_fixtures.h"

namespace lumiframe::editing {
namespace {

using testing::Snapshot;
using testing::Take;

// Two fixtures drive an Editor through its history. The table-driven one applies a single edit to
// a richly filled album and compares snapshots taken before it, after it, after undo and after
// redo. Its rows hold functions rather than finished edits, because an edit may point at slides
// that exist only once the album is inside the editor. The History fixture sends short sequences
// of edits to three plain slides and checks which of them merge, which become steps and where the
// saved state lies. The last tests start from a modified album or replace the album altogether.
constexpr int kFadeSmoothly = 30002;
constexpr int kCoverLeft = 32821;

// Eight slides fading into the next, with captions, narration, a crop and a rotation on some,
// slides 3 and 5 selected.
void FillRichAlbum(doc::Album& album) {
  testing::FillAlbum(album, 8);
  for (const auto& slide : album.MutableSlides()) slide->transitionId = kFadeSmoothly;
  doc::Slide& third = album.MutableSlide(2);
  third.captions.push_back(testing::MakeCaption("first"));
  third.captions.push_back(testing::MakeCaption("second", 30, 9, 8));
  third.narrationEnabled = true;
  third.narrationPath = doc::PathText("/sounds/third.mp3");
  doc::Slide& fifth = album.MutableSlide(4);
  fifth.rotation = 3;
  fifth.cropEnabled = true;
  fifth.cropRight = 200;
  fifth.cropBottom = 100;
  // Select counts slides from 1 while MutableSlide counts from 0, so {3, 5} marks indices 2 and 4,
  // the two slides filled in above.
  testing::Select(album, {3, 5});
}

struct UndoCase {
  const char* name;
  // Called with the editor's own album, so that slide pointers and targets in the edit refer to
  // the slides being edited.
  std::function<Edit(const doc::Album&)> edit;
  const char* label;
};

// Index 2 is the slide with two captions and narration, which the caption and narration rows need
// in order to have something to change.
const doc::Slide* Third(const doc::Album& album) { return &album.SlideAt(2); }

doc::MovieSettings WithLink(const doc::Album& album) {
  // Starting from the current settings limits the edit to the link and the background colour.
  doc::MovieSettings settings = album.Settings();
  settings.link = {true, "https://example.org", "_blank"};
  settings.backgroundColour = vocabulary::kWhite;
  return settings;
}

// The album is not needed, but the parameter lets the function stand in the table directly.
AddSlides TwoNewSlides(const doc::Album&) {
  AddSlides edit;
  edit.slides.push_back(testing::MakeSlide("new1"));
  edit.slides.push_back(testing::MakeSlide("new2", 300, 400));
  return edit;
}

AddSlides TwoNewSlidesAtTheThird(const doc::Album& album) {
  AddSlides edit = TwoNewSlides(album);
  // A position inside the list makes undo take slides out of the middle; without one, new slides
  // go to the end.
  edit.at = 2;
  return edit;
}

const ListViewport kView{100, 300, 200};

// Each row must change the saved project when applied to the rich album, or the test stops at its
// own check. The label is the bare text; the editor puts "Undo " or "Redo " before it. The name
// becomes part of the test name, so it must be unique and alphanumeric.
const UndoCase kUndoCases[] = {
    {"Duration",
     [](auto& a) {
       return SetDuration{SlideTarget::One(*Third(a)), 42};
     },
     "Duration"},
    {"DurationOfSelected",
     [](auto&) {
       return SetDuration{SlideTarget::Selected(), 42};
     },
     "Duration"},
    {"TransitionDurationOfAll",
     [](auto&) {
       return SetTransitionDuration{SlideTarget::All(), 4};
     },
     "Transition Duration"},
    {"Transition",
     [](auto&) {
       return SetTransition{SlideTarget::Selected(), kCoverLeft};
     },
     "Transition"},
    {"Randomize", [](auto&) { return RandomizeTransitions{}; }, "Randomize"},
    {"PanZoom",
     [](auto&) {
       return SetPanZoomKey{SlideTarget::All(), KeyPoint::kEnd, {3, 4, 150, 150, 100}};
     },
     "Pan/Zoom"},
    {"Narration",
     [](auto& a) {
       // Both the flag and the path differ from the filled album, so undo has two fields to
       // restore.
       return SetNarration{Third(a), false, doc::PathText("/sounds/other.mp3")};
     },
     "Narration"},
    {"AddCaption",
     [](auto& a) {
       return AddCaption{Third(a), testing::MakeCaption("new", 12)};
     },
     "Add Caption"},
    {"SetCaption",
     [](auto& a) {
       return SetCaption{Third(a), 0, testing::MakeCaption("changed", 50, 7)};
     },
     "Caption"},
    {"RemoveCaption",
     [](auto& a) {
       return RemoveCaption{Third(a), 0};
     },
     "Remove Caption"},
    {"MoveCaption",
     [](auto& a) {
       // Moving up needs a caption above, so the second one, index 1, is used.
       return MoveCaption{Third(a), 1, MoveCaption::Direction::kUp};
     },
     "Move Caption"},
    {"FillFileName", [](auto&) { return FillFileName{testing::MakeCaption("")}; },
     "Fill File Name"},
    {"MovieSettings", [](auto& a) { return SetMovieSettings{WithLink(a)}; }, "Movie Settings"},
    {"FrameSize",
     [](auto&) {
       return SetFrameSize{320, 240};
     },
     "Frame Size"},
    {"AddSlides", TwoNewSlides, "Add Photos"},
    {"AddSlidesAt", TwoNewSlidesAtTheThird, "Add Photos"},
    {"Remove", [](auto&) { return RemoveSelected{kView}; }, "Remove"},
    {"MoveUp", [](auto&) { return MoveSelectedUp{kView}; }, "Move Up"},
    {"MoveDown", [](auto&) { return MoveSelectedDown{kView}; }, "Move Down"},
    {"MoveTo", [](auto&) { return MoveSelectedTo{0}; }, "Move"},
    {"Shuffle", [](auto&) { return ShuffleSlides{kView}; }, "Shuffle"},
};

class UndoRedo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoRedo, RestoresTheAlbumExactly) {
  doc::Album start;
  FillRichAlbum(start);
  // A fixed seed keeps the Randomize and Shuffle rows repeatable.
  base::RandomGenerator random(9);
  Editor editor(std::move(start), random);
  const doc::Album& album = editor.GetAlbum();
  const Snapshot before = Take(editor);

  ASSERT_TRUE(editor.Apply(GetParam().edit(album)).Ok());
  const Snapshot after = Take(editor);
  // Without this check a row whose edit did nothing would pass the undo comparison below.
  ASSERT_NE(after.project, before.project) << "the edit must change the saved album";
  EXPECT_TRUE(album.Modified());
  EXPECT_EQ(editor.UndoLabel(), std::string("Undo ") + GetParam().label);

  const Change undone = editor.Undo();
  EXPECT_FALSE(undone.Empty());
  EXPECT_EQ(Take(editor), before);
  // The album started unmodified, so returning to the start also clears the flag.
  EXPECT_FALSE(album.Modified());
  EXPECT_EQ(editor.RedoLabel(), std::string("Redo ") + GetParam().label);

  editor.Redo();
  // Redo must bring back the same result, so for Randomize and Shuffle it may not draw new random
  // values.
  EXPECT_EQ(Take(editor), after);
  EXPECT_TRUE(album.Modified());

  // A second undo shows that redo left the step able to be undone again.
  editor.Undo();
  EXPECT_EQ(Take(editor), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoRedo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

class History : public ::testing::Test {
 protected:
  // A failing ASSERT leaves only this helper; the calling test carries on.
  void Apply(Edit edit) { ASSERT_TRUE(editor.Apply(std::move(edit)).Ok()); }
  // Stands for the field's whole value after a keystroke, not for the single digit typed.
  void Type(int slide, int seconds) {
    Apply(SetDuration{SlideTarget::One(album.SlideAt(slide)), seconds});
  }
  // Leaves the album at the oldest state the history can reach and returns how many steps that
  // took.
  int UndoAll() {
    int steps = 0;
    for (; editor.CanUndo(); ++steps) editor.Undo();
    return steps;
  }

  Editor editor{testing::FilledAlbum(3)};
  const doc::Album& album = editor.GetAlbum();
};

TEST_F(History, TypingInOneFieldIsOneStep) {
  Type(0, 4);
  Type(0, 45);
  // Three edits of one field on one slide merge. Undo goes straight back to 1, the value before
  // the first of them, and redo goes straight to 456.
  Type(0, 456);
  EXPECT_EQ(editor.UndoLabel(), "Undo Duration");
  editor.Undo();
  EXPECT_EQ(album.SlideAt(0).duration, 1);
  EXPECT_FALSE(editor.CanUndo());
  editor.Redo();
  EXPECT_EQ(album.SlideAt(0).duration, 456);
}

// The first duration typing, then something else, then the same field again: two steps.
TEST_F(History, AnotherFieldAnotherSlideOrAnUndoEndsTheTyping) {
  Type(0, 4);
  Apply(SetTransitionDuration{SlideTarget::One(album.SlideAt(0)), 2});
  Type(0, 5);
  Type(1, 6);
  Type(0, 7);
  Apply(SelectOne{2});
  Type(0, 8);
  // The steps are 4, the transition duration, 5, 6, 7 and 8. Selecting a slide is no step itself
  // but ends the typing; otherwise 7 and 8 would merge and the count would be 5.
  EXPECT_EQ(UndoAll(), 6);
  EXPECT_EQ(album.SlideAt(0).duration, 1);
}

// Typing a caption's text is one step; making it bold is another.
TEST_F(History, EachCaptionFieldIsItsOwnStep) {
  const doc::Slide& slide = album.SlideAt(0);
  Apply(AddCaption{&slide, testing::MakeCaption("a")});
  // SetCaption carries a whole caption, so the test edits a copy, and the editor can tell which
  // field was typed only by comparing it with the stored one.
  doc::Caption caption = slide.captions[0];
  for (const char* text : {"b", "bo", "bol"}) {
    caption.text = text;
    Apply(SetCaption{&slide, 0, caption});
  }
  caption.bold = true;
  Apply(SetCaption{&slide, 0, caption});
  // One step for adding the caption, one for the three texts and one for bold.
  EXPECT_EQ(UndoAll(), 3);
}

TEST_F(History, TypingBackToTheStartLeavesNothingToUndo) {
  Type(0, 12);
  // The merged step now begins and ends at 1, so it is dropped and the modified flag goes off with
  // it.
  Type(0, 1);
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(album.Modified());
}

TEST_F(History, AnEditThatChangesNothingIsNoStep) {
  Apply(SelectOne{0});
  // The first slide has no place above it, and the duration typed next is the one it already has,
  // so neither edit changes the album.
  Apply(MoveSelectedUp{});
  Type(0, 1);
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(album.Modified());
  EXPECT_EQ(editor.UndoLabel(), "");
}

TEST_F(History, ModifiedIsOffExactlyAtTheSavedState) {
  Type(0, 4);
  editor.MarkSaved();
  EXPECT_FALSE(album.Modified());
  Type(0, 5);
  EXPECT_TRUE(album.Modified());
  // The saved state is a point in the history, here duration 4, that can be crossed both ways:
  // undoing to it clears the flag, undoing past it to 1 sets the flag, and redoing to 4 clears it.
  editor.Undo();
  EXPECT_FALSE(album.Modified());
  editor.Undo();
  EXPECT_TRUE(album.Modified());
  editor.Redo();
  EXPECT_FALSE(album.Modified());
}

TEST_F(History, SavingEndsTheTypingSoUndoReachesTheSavedValue) {
  Type(0, 4);
  editor.MarkSaved();
  // If saving did not end the typing, 4 and 45 would be one step and undo would skip the saved 4
  // and land on 1.
  Type(0, 45);
  editor.Undo();
  EXPECT_EQ(album.SlideAt(0).duration, 4);
  EXPECT_FALSE(album.Modified());
}

TEST_F(History, ASavedStateThatWasUndoneAndReplacedCannotBeReachedAgain) {
  Type(0, 4);
  editor.MarkSaved();
  editor.Undo();
  // The new edit drops the redo step that led to the saved state. The history is again one step
  // deep, as it was when saved, so depth alone cannot tell whether the album is saved.
  Type(1, 9);
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_TRUE(album.Modified());
  editor.Undo();
  EXPECT_TRUE(album.Modified());
}

TEST_F(History, ANewEditDropsTheStepsThatCouldBeRedone) {
  Apply(SelectOne{1});
  Apply(MoveSelectedUp{});
  editor.Undo();
  ASSERT_TRUE(editor.CanRedo());
  Type(2, 7);
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_EQ(editor.UndoLabel(), "Undo Duration");
}

TEST_F(History, UndoOfAddedSlidesAndRedoBringsBackTheSameSlides) {
  AddSlides edit;
  edit.slides.push_back(testing::MakeSlide("new"));
  // The pointer is taken before the edit is moved away. Redo must put back this same object, not a
  // copy, so that pointers to the slide stay good.
  const doc::Slide* added = edit.slides.front().get();
  Apply(std::move(edit));
  editor.Undo();
  EXPECT_EQ(album.SlideCount(), 3);
  editor.Redo();
  EXPECT_EQ(&album.SlideAt(3), added);
}

TEST_F(History, TheOldestStepsAreForgottenBeyondTheLimit) {
  for (std::size_t i = 0; i < kMaxUndoSteps + 5; ++i) {
    // Alternating between two slides keeps the edits from merging, and the rising values make each
    // one a real change.
    Type(static_cast<int>(i % 2), static_cast<int>(i) + 10);
  }
  EXPECT_EQ(UndoAll(), static_cast<int>(kMaxUndoSteps));
  // The five oldest edits can no longer be undone, so slide 0 stays at 14 and slide 1 at 13, and
  // the saved start is out of reach.
  EXPECT_TRUE(album.Modified());
}

TEST_F(History, CommandsFollowTheHistory) {
  Apply(SelectOne{1});
  Apply(MoveSelectedDown{});
  editor.Undo();
  const CommandStates states = editor.Commands();
  // Undo puts the selected slide back in the middle, where it can move both ways.
  EXPECT_TRUE(states.moveUp && states.moveDown && states.remove && states.shuffle);
  EXPECT_FALSE(states.undo);
  EXPECT_TRUE(states.redo);
}

TEST(EditorStart, AModifiedAlbumStaysModifiedUntilSaved) {
  doc::Album start;
  testing::FillAlbum(start, 2);
  start.MutableSlide(1).selected = true;
  start.SetModified(true);
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  // The anchor is taken from the selection and counts from 1, so index 1 gives 2.
  EXPECT_EQ(editor.Anchor(), 2);
  EXPECT_EQ(editor.CurrentSlide(), &album.SlideAt(1));
  ASSERT_TRUE(editor.Apply(SetDuration{SlideTarget::All(), 5}).Ok());
  // Undoing everything returns to the album as it was opened, which was already unsaved.
  editor.Undo();
  EXPECT_TRUE(album.Modified());
}

TEST(EditorStart, OpeningAnotherAlbumForgetsTheHistory) {
  Editor editor(testing::FilledAlbum(2));
  ASSERT_TRUE(editor.Apply(SetDuration{SlideTarget::All(), 5}).Ok());
  // The undo leaves a step to redo, so the replacement has a redo history to forget.
  editor.Undo();
  editor.Replace(testing::FilledAlbum(4, {3}));
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_FALSE(editor.GetAlbum().Modified());
  EXPECT_EQ(editor.Anchor(), 3);
  EXPECT_EQ(editor.CurrentSlide(), &editor.GetAlbum().SlideAt(2));
}

}  // namespace
}  // namespace lumiframe::editing
