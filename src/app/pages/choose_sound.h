// ChooseSound: the narration and music file dialog, opened where the user keeps sounds.
#pragma once

#include <QSettings>
#include <filesystem>
#include <optional>

#include "app/shell/dialogs.h"

namespace lumiframe::app {

// Asks for a sound in the folder of current (the file chosen before) or, without one, where a
// sound was last chosen; remembers where the chosen one came from. Nothing when cancelled.
std::optional<std::filesystem::path> ChooseSound(Dialogs& dialogs, QSettings& settings,
                                                 const std::filesystem::path& current);

}  // namespace lumiframe::app
