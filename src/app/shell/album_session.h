// AlbumSession: the program's album, changed only through it, each change told to every view.
#pragma once

#include <QObject>

#include "base/result.h"
#include "doc/album.h"
#include "editing/change.h"
#include "editing/editor.h"

namespace lumiframe::app {

// Owns the editor. Views read the album through it and connect to Changed to follow edits, undo,
// redo, saving and the album being replaced; adding a view touches nothing else.
class AlbumSession : public QObject {
  Q_OBJECT

 public:
  explicit AlbumSession(doc::Album album = {}, QObject* parent = nullptr);

  const editing::Editor& Editor() const { return editor_; }
  const doc::Album& Album() const { return editor_.GetAlbum(); }

  // Applies an edit and tells its change; a refused edit changes nothing and says why.
  base::Result<editing::Change> Apply(editing::Edit edit);
  void Undo();
  void Redo();
  // New or Open: the album and its history are replaced, told as a change of everything.
  void Replace(doc::Album album);
  // The album was just saved: nothing in it changed, but its modified state did.
  void MarkSaved();

 signals:
  // Before the album is replaced: views let go of its slides, which are about to go.
  void AboutToReplace();
  void Changed(const editing::Change& change);

 private:
  editing::Editor editor_;
};

}  // namespace lumiframe::app
