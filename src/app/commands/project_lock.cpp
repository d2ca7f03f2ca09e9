// Project locks through QLockFile.
#include "app/commands/project_lock.h"

#include <QString>

namespace lumiframe::app {

// Ends in one of three states: lock_ set, otherHolder_ set, or both empty when no lock could be
// made or its holder could not be read.
ProjectLock ProjectLock::Take(const std::filesystem::path& project) {
  ProjectLock taken;
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(LockFileOf(project).string()));
  // A project stays open for hours: only a lock whose program is gone is stale.
  lock->setStaleLockTime(0);
  // A zero timeout tries without waiting for another holder to let go.
  if (lock->tryLock(0)) {
    taken.lock_ = std::move(lock);
    return taken;
  }
  qint64 pid = 0;
  QString host;
  QString program;
  // Only LockFailedError means somebody else holds the lock; other errors, such as missing
  // permission, must not be reported as another holder.
  if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &program)) {
    taken.otherHolder_ = "process " + std::to_string(pid) + " on " + host.toStdString();
  }
  return taken;
}

std::filesystem::path LockFileOf(const std::filesystem::path& project) {
  return project.parent_path() / ("." + project.filename().string() + ".lock");
}

std::string OpenAnywayQuestion(const std::filesystem::path& project, const std::string& holder) {
  return project.filename().string() + " is open in another Lumiframe window (" + holder +
         "). Changes saved in one window would be lost in the other.\n\nOpen it anyway?";
}

}  // namespace lumiframe::app
