// PageContext: what a property page needs to read the album, change it and ask the user.
#pragma once

#include <QSettings>
#include <functional>

#include "app/dialogs.h"
#include "editing/editor.h"

namespace lumiframe::app {

struct PageContext {
  const editing::Editor& editor;
  // Applies an edit and shows its change everywhere; false when the edit was refused.
  std::function<bool(editing::Edit)> apply;
  Dialogs& dialogs;
  QSettings& settings;

  const doc::Album& Album() const { return editor.GetAlbum(); }
};

}  // namespace lumiframe::app
