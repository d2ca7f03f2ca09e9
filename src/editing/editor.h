// Editor: the one entry point through which every user edit changes the album, with undo and redo.
#pragma once

#include <optional>
#include <string>

#include "base/random.h"
#include "base/result.h"
#include "doc/album.h"
#include "editing/change.h"
#include "editing/commands.h"
#include "editing/edits.h"
#include "editing/selection.h"
#include "editing/undo_history.h"

namespace lumiframe::editing {

// Holds the program's album and applies edits to it under the rules of the pages and the list;
// everyone else sees the album const. Keeps the album's modified flag (on exactly when the album's
// project text differs from the one last saved or loaded; always on for an album taken as
// modified until it is saved), and records each edit that changes the album for undo and redo.
//
// Selection: the selected flags live on the slides; the editor keeps the list's anchor and the
// property pages' current slide. Selection edits record no undo step and leave the modified flag
// alone (nothing saved changes), but undo and redo put back the selection of their step.
class Editor {
 public:
  // Takes the album as it is: its first selected slide is current; a modified album stays so.
  explicit Editor(doc::Album album = {}, base::RandomGenerator& random = base::ProcessRandom());

  const doc::Album& GetAlbum() const { return album_; }

  // Applies one edit. An edit naming a slide, caption or value that does not exist fails and
  // changes nothing; an edit that changes nothing records no step.
  base::Result<Change> Apply(Edit edit);

  Change Undo();
  Change Redo();
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // "Undo Move Up", "Redo Shuffle"; empty when there is nothing to undo or redo.
  std::string UndoLabel() const;
  std::string RedoLabel() const;

  // The album was just saved, or loaded from the file: this state is the saved one.
  void MarkSaved();
  // New or Open: the history is forgotten and the album taken as it is, as by the constructor.
  void Replace(doc::Album album);

  int Anchor() const { return anchor_; }
  const doc::Slide* CurrentSlide() const { return current_; }
  CommandStates Commands() const;

 private:
  void TakeAlbumAsItIs();
  SelectionState Selection() const;
  void RestoreSelection(const SelectionState& state);
  Change Exchange(UndoStep& step, const SelectionState& target);
  void FollowSavedState();

  doc::Album album_;
  base::RandomGenerator& random_;
  UndoHistory history_;
  int anchor_ = 0;
  const doc::Slide* current_ = nullptr;
  std::optional<MergeKey> openMerge_;     // the typing that the next edit may continue
  std::optional<std::string> savedText_;  // the project text last saved; none when unknown
};

}  // namespace lumiframe::editing
