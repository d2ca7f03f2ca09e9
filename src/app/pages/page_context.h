// PageContext: what a property page needs to read the album, change it and ask the user.
#pragma once

#include <QSettings>

#include "app/shell/album_session.h"
#include "app/shell/dialogs.h"

namespace lumiframe::app {

struct PageContext {
  AlbumSession& session;
  Dialogs& dialogs;
  QSettings& settings;

  const editing::Editor& Editor() const { return session.Editor(); }
  const doc::Album& Album() const { return session.Album(); }
  // Applies an edit through the session, which shows its change everywhere; false when it was
  // refused, which leaves the album and the page's stored values as they were.
  bool Apply(editing::Edit edit) const { return session.Apply(std::move(edit)).Ok(); }
};

}  // namespace lumiframe::app
