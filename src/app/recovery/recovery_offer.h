// Recovery offer: at start-up, the unsaved changes of programs that are gone, offered back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/commands/file_commands.h"
#include "app/recovery/recovery_keeper.h"

namespace lumiframe::app {

// "Restore the unsaved changes to NAME from TIME?": NAME is the project's file name, or
// "Untitled"; TIME, when they were kept, in the user's own way of writing times.
std::string RestoreQuestion(const std::filesystem::path& project, std::int64_t savedAt);

// Offers each recovery file in folder whose program is gone, newest first. Yes restores it: the
// album comes back modified, with the project Save writes to, and is kept again by keeper before
// the old file goes; the others wait for the next start. No removes the file. A file that cannot
// be read is set aside in the folder's "damaged" folder, never deleted, and the user told where.
void OfferRecovery(const std::filesystem::path& folder, FileDialogs& dialogs, FileCommands& files,
                   RecoveryKeeper& keeper);

}  // namespace lumiframe::app
