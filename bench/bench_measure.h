// Measuring helpers shared by the benchmarks: best-of-N timing, peak memory and the `cat` baseline.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lumiframe::bench {

// The best of several runs: the machine is shared, so the fastest run is the least disturbed.
inline constexpr int kRepeats = 5;

// Peak resident memory of this process so far, in KiB.
inline long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

template <typename F>
double BestSeconds(F run) {
  double best = 1e9;
  for (int i = 0; i < kRepeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// Copies the files into `out` with cat(1): the baseline the writers are measured against.
inline void Cat(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out) {
  std::string command = "cat";
  for (const auto& p : files) command += " '" + p.string() + "'";
  command += " > '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) std::exit(1);
}

}  // namespace lumiframe::bench
