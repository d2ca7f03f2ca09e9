// Recovery folder: where the programs keep their albums' unsaved changes, one file each, and how
// a program tells its own file from one a crashed program left.
#pragma once

#include <QLockFile>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/result.h"

namespace lumiframe::app {

// $XDG_STATE_HOME/lumiframe/recovery, or ~/.local/state/lumiframe/recovery; nothing when neither
// names an absolute folder.
std::optional<std::filesystem::path> UserRecoveryFolder();

// A recovery file and the lock that says a running program owns it. Each file has a lock beside it
// ("NAME.lock") that its program holds for as long as it runs; a lock whose program is gone is
// taken over.
struct LockedRecoveryFile {
  std::filesystem::path file;
  std::unique_ptr<QLockFile> lock;
};

// A new recovery file of this program's own in folder (made, private to the user, if need be),
// locked; the file itself is not written yet. Fails when the folder cannot be made or locked.
base::Result<LockedRecoveryFile> ClaimRecoveryFile(const std::filesystem::path& folder);

// The recovery files in folder whose programs are gone, newest first, each now locked by this
// program so that no other program starting meanwhile offers it too.
std::vector<LockedRecoveryFile> FindOrphanedRecoveryFiles(const std::filesystem::path& folder);

// Moves a recovery file that cannot be read into folder's "damaged" folder, never over another
// file, and gives its new path.
base::Result<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& file);

// Removes the file and its lock, once its changes are restored or declined.
void DiscardRecoveryFile(LockedRecoveryFile& recovery);

}  // namespace lumiframe::app
