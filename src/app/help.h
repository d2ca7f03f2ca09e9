// Help Topics: the user guide opened in the user's browser.
#pragma once

#include <QWidget>

#include "app/program_files.h"

namespace lumiframe::app {

inline constexpr char kHelpMissingMessage[] = "Failed to locate the help file: ";

// Opens the guide beside the program, or says which file it could not find or open.
void ShowHelpTopics(QWidget* parent, const ProgramFiles& files);

}  // namespace lumiframe::app
