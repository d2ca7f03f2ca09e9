// Locate Photo: a slide's missing photo found where the user says it is now, and the other missing
// photos of its old folder found beside it.
#pragma once

#include <QSettings>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/shell/dialogs.h"
#include "doc/album.h"
#include "editing/edits.h"

namespace lumiframe::app {

struct PhotoToLocate {
  int index = 0;  // the slide's 0-based position
  std::filesystem::path path;
};

// The photos a pick at `chosen` locates, first the photo of the slide at index: then, in album
// order, every other slide whose photo is missing from the same folder and whose file name is a
// file in the chosen photo's folder. A user who moved a folder of photos finds them all at once.
std::vector<PhotoToLocate> PhotosToLocate(const doc::Album& album, int index,
                                          const std::filesystem::path& chosen);

// Asks where the missing photo of the slide at index is now and locates the photos PhotosToLocate
// finds there, loaded as Add Photos loads them behind the progress window, in one edit. When the
// chosen photo cannot be loaded it says why and changes nothing; a photo beside it that cannot be
// loaded stays missing.
void LocatePhoto(QWidget* window, QSettings& settings, Dialogs& dialogs, const doc::Album& album,
                 int index, const std::function<bool(editing::Edit)>& apply);

}  // namespace lumiframe::app
