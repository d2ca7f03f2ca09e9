// Measuring helpers shared by the benchmarks: best-of-N timing, peak memory, child programs and
// the `cat` baseline.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
double BestSeconds(F run, int repeats = kRepeats) {
  double best = 1e9;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// One run of a child program, measured from outside so the benchmark's own memory never counts.
struct ChildRun {
  bool ok = false;  // started and exited with 0
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time of all its threads: what a busy machine can't hide
  long peakRssKb = 0;
};

inline double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

// Runs argv[0] (looked up on PATH when it has no slash) with this process's environment and
// output, and waits for it.
inline ChildRun RunChild(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {};
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, took.count(),
          Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss};
}

// Copies the files into `out` with cat(1): the baseline the writers are measured against.
inline void Cat(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out) {
  std::string command = "cat";
  for (const auto& p : files) command += " '" + p.string() + "'";
  command += " > '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) std::exit(1);
}

}  // namespace lumiframe::bench
