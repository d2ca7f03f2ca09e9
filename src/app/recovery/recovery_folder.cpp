// The recovery folder's files and their locks.
#include "app/recovery/recovery_folder.h"

#include <QString>
#include <QUuid>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace lumiframe::app {
namespace {

namespace fs = std::filesystem;

// Manages recovery files for unsaved albums, each paired with a lock file that shows whether a
// running program owns it. ClaimRecoveryFile reserves a fresh name and takes its lock before any
// album is written; FindOrphanedRecoveryFiles later returns the files whose lock can be taken,
// with those locks held. A file then ends in DiscardRecoveryFile or is moved away by
// SetAsideDamaged. The lock's name is the file's full name plus the lock extension, and the
// clean-up relies on that.
constexpr char kPrefix[] = "unsaved-";
constexpr char kExtension[] = ".lmf";
constexpr char kLockExtension[] = ".lock";

bool IsRecoveryFileName(const std::string& name) {
  return name.starts_with(kPrefix) && name.ends_with(kExtension);
}

// Locked by no running program: a lock older than any age still belongs to a program that runs.
std::unique_ptr<QLockFile> LockOf(const fs::path& file) {
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(file.string() + kLockExtension));
  // Zero turns off expiry by age only; QLockFile still takes over a lock whose process is gone.
  lock->setStaleLockTime(0);
  return lock;
}

base::Error Failure(const fs::path& path, const std::string& reason) {
  return base::MakeError(base::ErrorKind::kIo, path.string() + ": " + reason);
}

// A lock left by a program that died before it wrote its file: its program is gone, so it goes.
void RemoveLeftLock(const fs::path& lockFile) {
  fs::path file = lockFile;
  // Strips only the last extension: unsaved-1.lmf.lock becomes unsaved-1.lmf.
  file.replace_extension();
  std::error_code error;
  if (fs::exists(file, error)) return;
  std::unique_ptr<QLockFile> lock = LockOf(file);
  // Taking the lock proves that no running program holds it, and unlocking deletes the lock file.
  // A program that has claimed a name but not yet written its file keeps its lock.
  if (lock->tryLock(0)) lock->unlock();
}

fs::file_time_type WrittenAt(const fs::path& file) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(file, error);
  // A file whose time cannot be read counts as the oldest, so it sorts last.
  return error ? fs::file_time_type::min() : time;
}

}  // namespace

std::optional<fs::path> UserRecoveryFolder() {
  const fs::path recovery = fs::path("lumiframe") / "recovery";
  const char* stateHome = std::getenv("XDG_STATE_HOME");
  // A relative or empty value is ignored and HOME is tried next.
  if (stateHome && fs::path(stateHome).is_absolute()) return fs::path(stateHome) / recovery;
  const char* home = std::getenv("HOME");
  if (home && fs::path(home).is_absolute()) {
    return fs::path(home) / ".local" / "state" / recovery;
  }
  return std::nullopt;
}

base::Result<LockedRecoveryFile> ClaimRecoveryFile(const fs::path& folder) {
  std::error_code error;
  // True only when the folder was newly made, so an existing folder keeps its permissions. A
  // failure to set them also fails the claim, through the same error.
  if (fs::create_directories(folder, error)) {
    // Unsaved albums name the user's photos and texts: for the user's eyes only.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  }
  if (error) return Failure(folder, error.message());
  const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  LockedRecoveryFile claimed{folder / (kPrefix + id + kExtension), nullptr};
  claimed.lock = LockOf(claimed.file);
  if (!claimed.lock->tryLock(0)) return Failure(claimed.file, "cannot be locked");
  return claimed;
}

std::vector<LockedRecoveryFile> FindOrphanedRecoveryFiles(const fs::path& folder) {
  std::vector<LockedRecoveryFile> orphans;
  std::error_code error;
  // A folder that cannot be opened gives an empty range, hence no orphans. Subfolders are not
  // entered, so files set aside as damaged are not found again.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(std::string(kExtension) + kLockExtension)) {
      RemoveLeftLock(entry.path());
      continue;
    }
    if (!IsRecoveryFileName(name) || !entry.is_regular_file(error)) continue;
    std::unique_ptr<QLockFile> lock = LockOf(entry.path());
    // The lock moves into the result and stays held, so another running program cannot pick up the
    // same orphan.
    if (lock->tryLock(0)) orphans.push_back({entry.path(), std::move(lock)});
  }
  std::sort(orphans.begin(), orphans.end(),
            [](const auto& a, const auto& b) { return WrittenAt(a.file) > WrittenAt(b.file); });
  return orphans;
}

base::Result<fs::path> SetAsideDamaged(const fs::path& file) {
  const fs::path damaged = file.parent_path() / "damaged";
  std::error_code error;
  fs::create_directories(damaged, error);
  if (error) return Failure(damaged, error.message());
  fs::path target = damaged / file.filename();
  // Finds a free name instead of overwriting: if unsaved-1.lmf is taken, unsaved-1-1.lmf is tried,
  // then unsaved-1-2.lmf.
  for (int copy = 1; fs::exists(target, error); ++copy) {
    target = damaged / (file.stem().string() + "-" + std::to_string(copy) + kExtension);
  }
  fs::rename(file, target, error);
  if (error) return Failure(file, error.message());
  return target;
}

void DiscardRecoveryFile(LockedRecoveryFile& recovery) {
  std::error_code error;
  // Removed while the lock is still held; unlocking first would let another program take the file
  // for an orphan.
  fs::remove(recovery.file, error);
  if (recovery.lock) recovery.lock->unlock();
}

}  // namespace lumiframe::app
