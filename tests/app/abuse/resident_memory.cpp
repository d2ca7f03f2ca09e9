// Resident memory sampled through a run.
#include "abuse/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace lumiframe::app::abuse {
namespace {

// Measures the process's resident memory through procfs and keeps its figures under one mutex:
// samples within the opening window set the baseline, and later ones are held against it.
constexpr std::uint64_t kMiB = 1 << 20;

}  // namespace

std::uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0;
  std::uint64_t resident = 0;
  if (!(statm >> size >> resident)) return 0;
  // The second number in statm counts resident pages, not bytes: 500 pages of 4096 bytes give
  // 2048000.
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

ResidentMemory::ResidentMemory(std::chrono::milliseconds baselineWindow, std::uint64_t growth)
    : baselineWindow_(baselineWindow), growth_(growth) {
  figures_.start = figures_.baseline = figures_.peak = figures_.end = ResidentBytes();
}

void ResidentMemory::Sample() {
  const std::uint64_t now = ResidentBytes();
  const auto elapsed = std::chrono::steady_clock::now() - begun_;
  const std::lock_guard lock(mutex_);
  figures_.end = now;
  if (now > figures_.peak) figures_.peak = now;
  if (elapsed < baselineWindow_) {
    if (now > figures_.baseline) figures_.baseline = now;
    return;
  }
  // With a baseline of 300 MiB and a growth of 100 MiB, exactly 400 MiB still passes. A busy
  // sample skips this check but has already counted towards the peak, and a text once written
  // stays, so the first excess is the one reported.
  if (busy_ || now <= figures_.baseline + growth_ || !figures_.exceeded.empty()) return;
  figures_.exceeded =
      std::to_string(now / kMiB) + " MiB after " +
      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()) +
      " s, over the first " + std::to_string(baselineWindow_.count() / 1000) + " s's peak of " +
      std::to_string(figures_.baseline / kMiB) + " MiB by more than " +
      std::to_string(growth_ / kMiB) + " MiB";
}

ResidentMemory::Figures ResidentMemory::Read() const {
  const std::lock_guard lock(mutex_);
  return figures_;
}

}  // namespace lumiframe::app::abuse
