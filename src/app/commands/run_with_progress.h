// Running a long operation on a worker thread behind a modal progress window.
#pragma once

#include <QString>
#include <functional>

#include "base/progress.h"

class QSettings;
class QWidget;

namespace lumiframe::app {

// Runs work on a worker thread while a modal progress window over parent shows what it reports;
// returns once work has returned. True when the user cancelled.
//
// The Progress given to work may be used only from work's thread: its updates reach the window
// through the GUI thread's event loop, which keeps running meanwhile, and its stop token is the
// window's, asked the moment the user cancels. An empty title means "Progress". An exception thrown
// by work is rethrown here, on the caller's thread.
bool RunWithProgress(QWidget* parent, QSettings& settings, const QString& title,
                     const std::function<void(base::Progress&)>& work);

}  // namespace lumiframe::app
