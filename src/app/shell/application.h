// RunApplication: the desktop program from start to end.
#pragma once

namespace lumiframe::app {

// Start-up in order: the settings, the check of the bundled player, the main window, the project
// named on the command line; then the event loop. Returns the program's exit status.
int RunApplication(int argc, char** argv);

}  // namespace lumiframe::app
