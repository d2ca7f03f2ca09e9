// Applying edits, and undoing and redoing them.
#include "editing/editor.h"

#include <utility>
#include <variant>

#include "doc/project_file.h"
#include "editing/caption_edits.h"
#include "editing/edit_context.h"
#include "editing/list_edits.h"
#include "editing/photo_edits.h"
#include "editing/selection_edits.h"
#include "editing/settings_edits.h"
#include "editing/slide_edits.h"

namespace lumiframe::editing {
namespace {

void AddSelectionChanges(Change& change, const SelectionState& before,
                         const SelectionState& after) {
  change.selection = before.selected != after.selected || before.anchor != after.anchor;
  change.currentSlide = before.current != after.current;
}

}  // namespace

Editor::Editor(doc::Album album, base::RandomGenerator& random)
    : album_(std::move(album)), random_(random) {
  TakeAlbumAsItIs();
}

// Runs one edit and files its step in the history, either as a new entry or merged into the last
// one. A failed edit returns before the history is touched, and relies on the edit having checked
// its input before changing the album.
base::Result<Change> Editor::Apply(Edit edit) {
  // Taken out at once, so every early return below ends the merge; only a recorded or absorbed
  // step opens it again.
  const std::optional<MergeKey> openMerge = std::exchange(openMerge_, std::nullopt);
  // Captured before the edit runs, because the context lets it change the anchor and the current
  // slide directly.
  const SelectionState before = Selection();
  UndoStep step(before);
  EditContext context{album_, step, anchor_, current_, random_};
  EditResult result = std::visit([&](auto& each) { return Perform(context, each); }, edit);
  if (!result) return result.GetError();
  EditOutcome& outcome = result.Value();
  const SelectionState after = Selection();
  step.Finish(album_, std::move(outcome.label), outcome.mergeKey, after);

  // Read before the step is moved into the history further down.
  Change change = step.Changes();
  change.scrollToRow = outcome.scrollToRow;
  AddSelectionChanges(change, before, after);
  // An edit that kept nothing, such as a change of selection, reports its change but adds no undo
  // entry.
  if (step.Empty()) return change;

  UndoStep* last = history_.Last();
  // Two edits merge only if both carry the same key: a second letter typed in the same caption's
  // text joins the first, while a change of its size starts a new step.
  const bool continuesTyping = openMerge && openMerge == step.Key() && last != nullptr;
  if (!continuesTyping) {
    history_.Record(std::move(step));
    openMerge_ = outcome.mergeKey;
  } else {
    last->Absorb(std::move(step), album_);
    // Typed back to where it started: nothing is left to undo, and the typing starts anew.
    if (last->Empty()) {
      history_.DropLast();
    } else {
      openMerge_ = outcome.mergeKey;
    }
  }
  // Comes after the history has settled, since the answer depends on the place reached in it.
  FollowSavedState();
  return change;
}

Change Editor::Undo() {
  openMerge_.reset();
  if (!history_.CanUndo()) return {};
  // The step is fetched before moving back, as afterwards ToUndo would refer to an earlier one.
  UndoStep& step = history_.ToUndo();
  history_.StepBack();
  return Exchange(step, step.Before());
}

Change Editor::Redo() {
  openMerge_.reset();
  if (!history_.CanRedo()) return {};
  UndoStep& step = history_.ToRedo();
  history_.StepForward();
  return Exchange(step, step.After());
}

// Serves both directions: the step trades its kept values with the album's, so the next call on it
// goes the other way. The selection is restored after the trade, when the slides it refers to are
// back in the album.
Change Editor::Exchange(UndoStep& step, const SelectionState& target) {
  const SelectionState before = Selection();
  step.Exchange(album_);
  RestoreSelection(target);
  Change change = step.Changes();
  AddSelectionChanges(change, before, target);
  FollowSavedState();
  return change;
}

std::string Editor::UndoLabel() const {
  return CanUndo() ? "Undo " + history_.ToUndo().Label() : std::string();
}

std::string Editor::RedoLabel() const {
  return CanRedo() ? "Redo " + history_.ToRedo().Label() : std::string();
}

// Writes no file itself; it takes the present album as the saved one. Closing the merge makes
// later typing a step of its own, so undoing it leads back to this saved place.
void Editor::MarkSaved() {
  openMerge_.reset();
  history_.MarkSaved();
  savedText_ = doc::ProjectText(album_);
  album_.SetModified(false);
}

// The history is cleared because its steps belong to the slides of the album being replaced.
void Editor::Replace(doc::Album album) {
  album_ = std::move(album);
  history_.Clear();
  openMerge_.reset();
  TakeAlbumAsItIs();
}

void Editor::TakeAlbumAsItIs() {
  const int first = FirstSelectedIndex(album_);
  // The index counts from 0 and the anchor from 1, so a selected first slide gives anchor 1.
  anchor_ = first + 1;
  current_ = FirstSelected(album_);
  // An album that arrives modified, such as a recovered one, has no saved text to compare with, so
  // edits cannot make it count as saved by matching.
  if (album_.Modified()) {
    history_.ForgetSaved();
    savedText_.reset();
  } else {
    history_.MarkSaved();
    savedText_ = doc::ProjectText(album_);
  }
}

CommandStates Editor::Commands() const { return EnabledCommands(album_, CanUndo(), CanRedo()); }

SelectionState Editor::Selection() const { return CaptureSelection(album_, anchor_, current_); }

void Editor::RestoreSelection(const SelectionState& state) {
  RestoreSelectedFlags(album_, state);
  anchor_ = state.anchor;
  current_ = state.current;
}

// The project text is built only away from the saved place and when a saved text exists, since it
// covers the whole album.
void Editor::FollowSavedState() {
  // Away from the saved place in the history, the saved text decides: edits that happen to give
  // the saved album back (a slide added, then removed) leave nothing to save.
  album_.SetModified(!history_.AtSaved() &&
                     (!savedText_ || doc::ProjectText(album_) != *savedText_));
}

}  // namespace lumiframe::editing
