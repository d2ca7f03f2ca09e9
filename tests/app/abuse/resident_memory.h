// ResidentMemory: the process's resident memory over a run, and whether it stayed bounded.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace lumiframe::app::abuse {

// The resident set of this process in bytes, from /proc/self/statm; 0 when it cannot be read.
std::uint64_t ResidentBytes();

// The peak over the first baselineWindow of the run is the baseline; after it, the memory may
// exceed the baseline by at most growth, except while a long operation runs: a video export at a
// large frame takes a gigabyte for a while, and hands it back. Safe from any thread.
class ResidentMemory {
 public:
  ResidentMemory(std::chrono::milliseconds baselineWindow, std::uint64_t growth);

  void Sample();
  // Whether a long operation runs now.
  void SetBusy(bool busy) { busy_ = busy; }

  struct Figures {
    std::uint64_t start = 0;
    std::uint64_t baseline = 0;
    std::uint64_t peak = 0;
    std::uint64_t end = 0;
    std::string exceeded;  // the first sample past the bound, when one was
  };
  Figures Read() const;

 private:
  const std::chrono::steady_clock::time_point begun_ = std::chrono::steady_clock::now();
  const std::chrono::milliseconds baselineWindow_;
  const std::uint64_t growth_;
  std::atomic<bool> busy_ = false;
  mutable std::mutex mutex_;
  Figures figures_;  // guarded by mutex_
};

}  // namespace lumiframe::app::abuse
