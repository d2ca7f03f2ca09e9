// Reading a project in the window: its photos load behind the progress window.
#pragma once

#include <QSettings>

#include "app/commands/file_commands.h"
#include "publish/photos/prepared_picture_cache.h"

class QWidget;

namespace lumiframe::app {

// Reads as doc::ReadProject does, with each slide's reduced picture, behind a progress window
// over window; each photo is decoded once, for its reduced picture and for the movie picture that
// pictures comes to keep (publish::ReadProjectWithPictures).
ProjectReader ReadingWithProgress(QWidget* window, QSettings& settings,
                                  publish::PreparedPictureCache& pictures);

}  // namespace lumiframe::app
