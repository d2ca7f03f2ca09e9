// Help Topics: the user guide opened in the user's browser.
#pragma once

#include "app/shell/dialogs.h"
#include "app/shell/program_files.h"

namespace lumiframe::app {

inline constexpr char kHelpMissingMessage[] = "Failed to locate the help file: ";

// Opens the guide beside the program, or says which file it could not find, or, when no browser
// could be opened, the guide's address to open by hand.
void ShowHelpTopics(Dialogs& dialogs, const ProgramFiles& files);

}  // namespace lumiframe::app
