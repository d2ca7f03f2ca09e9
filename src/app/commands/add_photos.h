// Add Photos: photos loaded as new slides, from the dialog or dropped on the list.
#pragma once

#include <QSettings>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/commands/file_commands.h"
#include "app/settings/dialog_folders.h"
#include "app/shell/dialogs.h"
#include "doc/movie_settings.h"
#include "editing/edits.h"
#include "publish/photos/prepared_picture_cache.h"

class QWidget;

namespace lumiframe::app {

// Where added photos go: the album's movie settings, which their movie pictures are prepared for,
// and the cache that keeps those pictures.
struct PhotoDestination {
  const doc::MovieSettings& movie;
  publish::PreparedPictureCache& pictures;
};

// Loads the photos behind the progress window over window, each decoded once for its thumbnail
// and its movie picture (kept in destination's cache), and adds them through apply before the
// slide at position (at the end without one); the photos that could not be loaded are named in
// InvalidPhotoMessages, each message in an error box.
void AddPhotosAt(QWidget* window, QSettings& settings, FileDialogs& dialogs,
                 const PhotoDestination& destination,
                 const std::vector<std::filesystem::path>& photos, std::optional<int> position,
                 const std::function<bool(editing::Edit)>& apply);

// Add Photos...: asks for photos in the folder photos were last added from, remembers theirs, and
// adds them at the end as AddPhotosAt does.
void AddChosenPhotos(QWidget* window, QSettings& settings, Dialogs& dialogs, DialogFolders& folders,
                     const PhotoDestination& destination,
                     const std::function<bool(editing::Edit)>& apply);

}  // namespace lumiframe::app
