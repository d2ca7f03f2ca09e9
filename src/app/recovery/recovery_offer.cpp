// The recovery offer's questions and what each answer does.
#include "app/recovery/recovery_offer.h"

#include <QDateTime>
#include <QLocale>
#include <vector>

#include "doc/recovery_file.h"

namespace lumiframe::app {
namespace {

// Asks about the recovery files one by one, in the order FindOrphanedRecoveryFiles gives them, and
// acts on each answer. A file whose details cannot be read, or whose restore fails, goes through
// SetAside, and a declined one is discarded. The first successful restore ends the walk.
void SetAside(LockedRecoveryFile& recovery, FileDialogs& dialogs, const std::string& reason) {
  const base::Result<std::filesystem::path> kept = SetAsideDamaged(recovery.file);
  std::string message = "The unsaved changes in " + recovery.file.string() +
                        " could not be read: " + reason + ".\n\n";
  message += kept ? "The file was kept as " + kept.Value().string() + "."
                  : "The file stays where it is: " + kept.GetError().message + ".";
  // Unlocked only after the move, so that no other program claims the file halfway, and before the
  // dialog, which may stay open for long.
  recovery.lock->unlock();
  dialogs.ShowError(message);
}

}  // namespace

std::string RestoreQuestion(const std::filesystem::path& project, std::int64_t savedAt) {
  const std::string name = project.empty() ? "Untitled" : project.filename().string();
  const QString time =
      QLocale::system().toString(QDateTime::fromSecsSinceEpoch(savedAt), QLocale::ShortFormat);
  return "Restore the unsaved changes to " + name + " from " + time.toStdString() + "?";
}

void OfferRecovery(const std::filesystem::path& folder, FileDialogs& dialogs, FileCommands& files,
                   RecoveryKeeper& keeper) {
  std::vector<LockedRecoveryFile> orphans = FindOrphanedRecoveryFiles(folder);
  for (LockedRecoveryFile& orphan : orphans) {
    // Read before asking, because the question names the project and the time.
    const base::Result<doc::RecoveryInfo> info = doc::ReadRecoveryInfo(orphan.file);
    if (!info) {
      SetAside(orphan, dialogs, info.GetError().message);
      continue;
    }
    if (!dialogs.AskYesNo(RestoreQuestion(info.Value().project, info.Value().savedAt))) {
      DiscardRecoveryFile(orphan);
      continue;
    }
    if (base::Status restored = files.Restore(orphan.file, info.Value().project); !restored) {
      SetAside(orphan, dialogs, restored.GetError().message);
      continue;
    }
    // The changes are in this program's own file before the old one goes.
    keeper.KeepNow();
    DiscardRecoveryFile(orphan);
    // The orphans still in the vector are not asked about; destroying their QLockFile objects
    // releases the locks, so a later start can find them.
    return;
  }
}

}  // namespace lumiframe::app
