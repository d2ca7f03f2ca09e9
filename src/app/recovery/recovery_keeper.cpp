// The recovery keeper's rules: when to write, when to remove.
#include "app/recovery/recovery_keeper.h"

#include <QMetaObject>
#include <QPointer>
#include <utility>

#include "doc/recovery_file.h"

namespace lumiframe::app {
namespace {

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(const AlbumSession& session,
                               std::function<std::filesystem::path()> project,
                               std::optional<std::filesystem::path> folder,
                               std::function<void(const std::string&)> failed,
                               std::chrono::milliseconds delay)
    : session_(session),
      project_(std::move(project)),
      folder_(std::move(folder)),
      failed_(std::move(failed)) {
  timer_.setSingleShot(true);
  timer_.setInterval(delay);
  connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::Keep);
  connect(&session_, &AlbumSession::Changed, this, &RecoveryKeeper::Follow);
}

RecoveryKeeper::~RecoveryKeeper() {
  if (writer_) writer_->Remove();
}

void RecoveryKeeper::KeepNow() {
  timer_.stop();
  Keep();
  if (writer_) writer_->Flush();
}

std::optional<std::filesystem::path> RecoveryKeeper::File() const {
  if (!claimed_) return std::nullopt;
  return claimed_->file;
}

void RecoveryKeeper::Follow() {
  if (session_.Album().Modified()) {
    if (!timer_.isActive()) timer_.start();
    return;
  }
  timer_.stop();
  if (writer_ && !written_.empty()) writer_->Remove();
  written_.clear();
}

void RecoveryKeeper::Keep() {
  if (!session_.Album().Modified() || !Claim()) return;
  // A change of the selection alone leaves the file as it is: only its time would differ.
  std::string unchanged = doc::RecoveryText(session_.Album(), {project_(), 0});
  if (unchanged == written_) return;
  written_ = std::move(unchanged);
  writer_->Write(doc::RecoveryText(session_.Album(), {project_(), SecondsNow()}));
}

bool RecoveryKeeper::Claim() {
  if (writer_) return true;
  if (!folder_) return false;
  base::Result<LockedRecoveryFile> claimed = ClaimRecoveryFile(*folder_);
  if (!claimed) {
    if (failed_) failed_(claimed.GetError().message);
    folder_.reset();  // said once; the album still saves as usual
    return false;
  }
  claimed_ = std::move(claimed.Value());
  // The writer reports from its own thread; the window hears it in its own.
  QPointer<RecoveryKeeper> self(this);
  writer_ = std::make_unique<RecoveryWriter>(claimed_->file, [self](const std::string& reason) {
    QMetaObject::invokeMethod(
        self,
        [self, reason] {
          if (self && self->failed_) self->failed_(reason);
        },
        Qt::QueuedConnection);
  });
  return true;
}

}  // namespace lumiframe::app
