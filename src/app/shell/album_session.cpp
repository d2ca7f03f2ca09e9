// The album session.
#include "app/shell/album_session.h"

#include <utility>

namespace lumiframe::app {

// Wraps the editor so that an edit, undo, redo, replacement or save made through it is followed by
// Changed, sent after the editor has been updated.
AlbumSession::AlbumSession(doc::Album album, QObject* parent)
    : QObject(parent), editor_(std::move(album)) {}

base::Result<editing::Change> AlbumSession::Apply(editing::Edit edit) {
  base::Result<editing::Change> change = editor_.Apply(std::move(edit));
  // A refused edit emits nothing.
  if (change) emit Changed(change.Value());
  return change;
}

void AlbumSession::Undo() { emit Changed(editor_.Undo()); }

void AlbumSession::Redo() { emit Changed(editor_.Redo()); }

void AlbumSession::Replace(doc::Album album) {
  // Sent while the old slides still exist.
  emit AboutToReplace();
  editor_.Replace(std::move(album));
  editing::Change everything;
  everything.settings = everything.structure = everything.selection = everything.currentSlide =
      true;
  emit Changed(everything);
}

void AlbumSession::MarkSaved() {
  editor_.MarkSaved();
  // An empty change still makes listeners read the modified state again.
  emit Changed(editing::Change{});
}

}  // namespace lumiframe::app
