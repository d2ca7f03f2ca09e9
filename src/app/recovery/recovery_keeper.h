// RecoveryKeeper: keeps a modified album's unsaved changes in a recovery file, so a crash, a kill
// or a lost session loses at most the last few seconds of work.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/recovery/recovery_folder.h"
#include "app/recovery/recovery_writer.h"
#include "app/shell/album_session.h"

namespace lumiframe::app {

// How long after a change the album is written: a burst of edits is written once.
inline constexpr std::chrono::milliseconds kRecoveryDelay{3000};

// Follows the session: a modified album is written to this program's recovery file (claimed in
// folder at the first write) kRecoveryDelay after a change, on a thread of its own; an album no
// longer modified (saved, undone to the saved state, replaced after No at the save question)
// removes the file, and so does the keeper's end (a clean exit). project names the file Save
// writes to, kept in the recovery file. failed is told, in the window's thread, when the changes
// cannot be kept.
class RecoveryKeeper : public QObject {
  Q_OBJECT

 public:
  RecoveryKeeper(const AlbumSession& session, std::function<std::filesystem::path()> project,
                 std::optional<std::filesystem::path> folder,
                 std::function<void(const std::string&)> failed,
                 std::chrono::milliseconds delay = kRecoveryDelay);
  ~RecoveryKeeper() override;

  // Writes the album now, if it is modified, and waits until it is on the disk.
  void KeepNow();
  // The recovery file this program writes; nothing before its first write.
  std::optional<std::filesystem::path> File() const;

 private:
  void Follow();
  void Keep();
  bool Claim();

  const AlbumSession& session_;
  std::function<std::filesystem::path()> project_;
  std::optional<std::filesystem::path> folder_;
  std::function<void(const std::string&)> failed_;
  QTimer timer_;
  std::string written_;  // the text last written, at time 0; empty when the file is gone
  std::optional<LockedRecoveryFile> claimed_;
  std::unique_ptr<RecoveryWriter> writer_;  // after claimed_: done before its lock goes
};

}  // namespace lumiframe::app
