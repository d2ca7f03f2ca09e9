// The recovery writer's thread.
#include "app/recovery/recovery_writer.h"

#include <system_error>
#include <utility>

#include "doc/replace_file.h"

namespace lumiframe::app {

// Hands requests from the calling threads to one worker through a single slot, pending_, which
// mutex_ guards together with busy_. Ask fills the slot and wakes Run, which empties it and lets
// Carry do the disk work. Flush sleeps until the slot is empty and nothing is in progress.
RecoveryWriter::RecoveryWriter(std::filesystem::path file,
                               std::function<void(const std::string&)> failed)
    : file_(std::move(file)),
      failed_(std::move(failed)),
      worker_([this](std::stop_token stop) { Run(stop); }) {}

void RecoveryWriter::Write(std::string text) { Ask(std::move(text)); }

void RecoveryWriter::Remove() { Ask(std::nullopt); }

void RecoveryWriter::Flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !pending_ && !busy_; });
}

void RecoveryWriter::Ask(Request request) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(request);
  }
  asked_.notify_one();
}

void RecoveryWriter::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // A stop still carries out the request waiting, so the last one always counts.
  while (asked_.wait(lock, stop, [this] { return pending_.has_value(); })) {
    const Request request = std::move(*pending_);
    pending_.reset();
    // Set under the same lock that empties pending_, so Flush never finds both clear while a
    // request is still being carried out.
    busy_ = true;
    lock.unlock();
    Carry(request);
    lock.lock();
    busy_ = false;
    done_.notify_all();
  }
}

void RecoveryWriter::Carry(const Request& request) const {
  if (request) {
    if (base::Status written = doc::ReplaceFile(file_, *request); !written && failed_) {
      failed_(written.GetError().message);
    }
    return;
  }
  std::error_code error;
  // A file that is already gone gives false with no error, so it is not reported.
  if (!std::filesystem::remove(file_, error) && error && failed_) {
    failed_(file_.string() + ": " + error.message());
  }
}

}  // namespace lumiframe::app
