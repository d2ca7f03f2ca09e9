// RecoveryWriter: writes or removes one recovery file on a thread of its own, so the window never
// waits for the disk.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace lumiframe::app {

// Only the latest request counts: a text replaced by a newer one before its turn is never
// written. Each write replaces the file atomically, so a crash at any moment leaves the last whole
// text. failed is told why a write or a removal failed, on the writer's thread.
class RecoveryWriter {
 public:
  RecoveryWriter(std::filesystem::path file, std::function<void(const std::string&)> failed);
  // Carries out the last request before it returns.
  ~RecoveryWriter() = default;
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  void Write(std::string text);
  void Remove();
  // Returns once every request made so far is carried out.
  void Flush();
  const std::filesystem::path& File() const { return file_; }

 private:
  // Nothing: remove the file.
  using Request = std::optional<std::string>;

  void Ask(Request request);
  void Run(std::stop_token stop);
  void Carry(const Request& request) const;

  const std::filesystem::path file_;
  const std::function<void(const std::string&)> failed_;
  std::mutex mutex_;
  std::condition_variable_any asked_;
  std::condition_variable_any done_;
  std::optional<Request> pending_;
  bool busy_ = false;
  std::jthread worker_;  // last: stopped and joined before the state it uses goes away
};

}  // namespace lumiframe::app
