// Reading a project in the window: its photos load behind the progress window.
#pragma once

#include <QSettings>

#include "app/commands/file_commands.h"

class QWidget;

namespace lumiframe::app {

// Reads as doc::ReadProject does, with each slide's reduced picture, behind a progress window
// over window.
ProjectReader ReadingWithProgress(QWidget* window, QSettings& settings);

}  // namespace lumiframe::app
