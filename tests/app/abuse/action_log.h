// ActionLog: every action of a random run, numbered, so a failure can be read back and replayed.
#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>

namespace lumiframe::app::abuse {

// Safe from any thread: the watchdog prints the last actions while the GUI thread records.
class ActionLog {
 public:
  // Every printEvery-th action is printed; every action goes to file when one is named, flushed
  // at once, so it survives a crash.
  ActionLog(int printEvery, const std::filesystem::path& file);
  ~ActionLog();
  ActionLog(const ActionLog&) = delete;
  ActionLog& operator=(const ActionLog&) = delete;

  void Record(const std::string& action);
  // What the window asked or said in answer to the last action: logged, not numbered or printed.
  void Note(const std::string& what);
  long long Count() const;
  // The last actions recorded, oldest first, one a line.
  std::string Last() const;

 private:
  static constexpr std::size_t kKept = 40;

  // With mutex_ held.
  void Keep(const std::string& line);

  const int printEvery_;
  std::FILE* file_ = nullptr;
  mutable std::mutex mutex_;
  long long count_ = 0;           // guarded by mutex_
  std::deque<std::string> last_;  // guarded by mutex_
};

}  // namespace lumiframe::app::abuse
